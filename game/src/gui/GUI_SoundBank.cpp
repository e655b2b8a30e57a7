// Turns an effect's name into its file, loads it through the sound service's cache and starts it.
#include "GUI_SoundBank.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUI_Sounds.h"
#include "OAL_Funcs.h"
#include "app_modsupport.h"

#include <cfloat>
#include <cstdio>

namespace
{
constexpr int kEffectPriority = 10;     // every effect; tunes outrank them
constexpr float kNearDistance = 180.0f; // within it a source plays at full gain: pans are directions

int PlayAt(GUI_Sounds& sounds, const std::string& path, const std::string& name, float gain, float pan)
{
    std::lock_guard<std::recursive_mutex> guard(sounds.Lock);
    cOAL_Sample* sample = sounds.LoadSample(path);
    const int source = OAL_Sample_Play(OAL_FREE, sample, gain, true, kEffectPriority);
    // A failed play is listed too; the next Process drops it.
    sounds.AddPlayingSound(source, name);
    const float position[3] = {pan, 0.0f, 0.0f};
    OAL_Source_SetPosition(source, position);
    OAL_Source_SetMinMaxDistance(source, kNearDistance, FLT_MAX);
    OAL_Source_SetPaused(source, false);
    return source;
}
} // namespace

std::string GUI_SoundBank::FindSound(const std::string& name)
{
    const std::string base = "data/sounds/" + name;
    if (GFile::FileExists(base)) return base;
    for (const std::string& mod : APP_GetModSupport()->ModPaths)
    {
        const std::string path = mod + "/data/sounds/" + name;
        if (GFile::FileExists(path)) return path;
    }
    return std::string();
}

int GUI_SoundBank::Play2DSound(const std::string& name, float gain, bool, bool)
{
    GUI_Sounds& sounds = *GUI_GetSounds();
    const std::string path = FindSound(name);
    if (path.empty())
    {
        char text[512];
        std::snprintf(text, sizeof text, "Sound not found:[%s]", name.c_str());
        GWarning(text, __FILE__, __LINE__);
        return -1;
    }
    if (!sounds.BDeviceOpen) return -1; // silent: nothing to load the file for
    return PlayAt(sounds, path, name, gain, 0.0f);
}

int GUI_SoundBank::PlayPannedSound(const std::string& name, float gain, float pan)
{
    GUI_Sounds& sounds = *GUI_GetSounds();
    if (!sounds.BDeviceOpen) return -1;
    return PlayAt(sounds, "data/sounds/" + name, name, gain, pan);
}

void GUI_SoundBank::UpdateVolume(float gain, int source)
{
    OAL_Source_SetGain(source, gain);
}

void GUI_SoundBank::StopSound(int source)
{
    OAL_Source_Stop(source);
}
