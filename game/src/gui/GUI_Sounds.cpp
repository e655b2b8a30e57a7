// The one sound service: effects by name, the four interface sounds, the streamed music, the volume options
// and pausing while the window is out of focus.
#include "GUI_Sounds.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "OAL_Funcs.h"
#include "PlatformUtils.h"
#include "app_options.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr float kListenerGain = 0.75f; // fixed: the master option scales each source instead

// A function-local static is built on first use, so a hook can be set before the service itself
// exists.
GUI_Sounds::PlayHook& Hook()
{
    static GUI_Sounds::PlayHook hook;
    return hook;
}

using Guard = std::lock_guard<std::recursive_mutex>;

static_assert(kOAL_MaxTuneBytes == GFile::kMaxSoundBytes, "a tune is bounded as every other sound file");
} // namespace

// The plays read the hook before they take the lock, so set it while no other thread is playing.
// An empty function switches it off.
void GUI_Sounds::SetPlayHook(PlayHook hook)
{
    Hook() = std::move(hook);
}

// Only fills the name table; the device stays closed until Initialise, so creating the service is
// cheap.
GUI_Sounds::GUI_Sounds()
{
    GUISoundNames[SOUND_CLICK] = "qv_gui_click.ogg";
    GUISoundNames[SOUND_MOUSEOVER] = "qv_mouseover.ogg";
    GUISoundNames[SOUND_HEAVYCLICK] = "qv_heavy_click.ogg";
    GUISoundNames[SOUND_SCROLL] = "qv_gui_scroll.ogg";
}

GUI_Sounds::~GUI_Sounds()
{
    Shutdown();
}

void GUI_Sounds::Initialise()
{
    Guard guard(Lock);
    if (BInitialised)
    {
        UpdateVolumes();
        return;
    }
    GetDebug()->DebugOut("Initialising Sound Engine");
    UpdateVolumes();
    cOAL_Init_Params params; // default device, OpenAL 1.1, 44100 Hz, 32 sources, 4 x 66560-byte rings
    BDeviceOpen = OAL_Init(params);
    // Set even when the device failed to open, so a second call does not try again. BInitialised
    // says that set-up ran, BDeviceOpen that there is something to play on.
    BInitialised = true;
    OAL_Listener_SetMasterVolume(kListenerGain);
    // Looking along +z with +y up puts the listener's right at -x, which is why a positive pan is
    // heard on the left.
    const float still[3] = {0.0f, 0.0f, 0.0f}, forward[3] = {0.0f, 0.0f, 1.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    OAL_Listener_SetAttributes(nullptr, still, forward, up);
    if (BDeviceOpen)
    {
        GetDebug()->Debug("OpenAL Version: %d.%d", OAL_Info_GetMajorVersion(), OAL_Info_GetMinorVersion());
        GetDebug()->Debug("OpenAL Device: %s", OAL_Info_GetDeviceName().c_str());
        GetDebug()->Debug("OpenAL Vendor: %s", OAL_Info_GetVendorName().c_str());
    }
    else
        GetDebug()->ErrorOut("Error Opening OpenAL Device");
    GetDebug()->DebugOut("Finished Initialising Sound Engine");
}

// The order matters: sources are stopped before the samples they play are unloaded, and the device
// closes last. StopAllSounds takes the lock again, which works because the mutex is recursive.
void GUI_Sounds::Shutdown()
{
    Guard guard(Lock);
    if (!BInitialised) return;
    StopAllSounds();
    for (auto& [path, sample] : SampleCache)
        OAL_Sample_Unload(sample);
    SampleCache.clear();
    OAL_Close();
    BDeviceOpen = false;
    BInitialised = false;
    // Handles of the closed device mean nothing to the next one, so the music source goes back to
    // its starting value.
    MusicSource = -3;
}

float GUI_Sounds::MusicGain() const
{
    return std::clamp(MusicVolume * MasterVolume, 0.0f, 1.0f);
}

void GUI_Sounds::UpdateVolumes()
{
    Guard guard(Lock);
    APP_Options* options = APP_GetOptions();
    EffectsVolume = options->Get("OPTIONS_SFX");
    MusicVolume = options->Get("OPTIONS_MUSIC");
    MasterVolume = options->Get("OPTIONS_MASTERVOLUME");
    if (PMusicStream) OAL_Source_SetGain(MusicSource, MusicGain());
}

// The hook runs before the initialised check, so requests are seen even when nothing can sound.
// Stopping the old copy and starting the new one happen under one hold of the lock, so another
// thread cannot slip a second copy in between. Example gain: master 0.5, effects 0.8 and a
// caller's 0.5 give 0.2.
int GUI_Sounds::Play2DSound(std::string const& name, float gain, bool loop, bool positional)
{
    if (Hook()) Hook()(name, gain);
    Guard guard(Lock);
    if (!BInitialised) return -1;
    StopSounds(name);
    return SoundBank.Play2DSound(name, MasterVolume * EffectsVolume * gain, loop, positional);
}

int GUI_Sounds::PlayGUISound(SOUNDID id, float volume)
{
    if (Hook())
    {
        char name[16];
        std::snprintf(name, sizeof name, "#%d", static_cast<int>(id));
        Hook()(name, volume);
    }
    Guard guard(Lock);
    // The id indexes a table of four names, so anything outside it is refused here.
    if (!BInitialised || id < SOUND_CLICK || id > SOUND_SCROLL) return -1;
    return SoundBank.Play2DSound(GUISoundNames[id], MasterVolume * EffectsVolume * volume, false, false);
}

int GUI_Sounds::PlayPannedSound(std::string const& name, float volume, float pan)
{
    Guard guard(Lock);
    if (!BInitialised) return -1;
    return SoundBank.PlayPannedSound(name, MasterVolume * EffectsVolume * volume, pan);
}

// Despite its gain this is played as an effect: decoded whole, cached and listed in PlayingSounds.
// StopMusic and later volume changes therefore do not touch it; StopSounds with its name does.
int GUI_Sounds::PlayMusicSound(std::string const& name)
{
    if (Hook()) Hook()(name, MusicVolume);
    Guard guard(Lock);
    if (!BInitialised) return -1;
    StopSounds(name);
    return SoundBank.Play2DSound(name, MasterVolume * MusicVolume, false, false);
}

void GUI_Sounds::StartMusic(std::string const& name, bool fullPath, bool loop)
{
    Guard guard(Lock);
    if (name == CurrentMusicName) return;
    if (PMusicStream)
    {
        // The source is stopped before its stream is unloaded, since it plays from that stream.
        OAL_Source_Stop(MusicSource);
        OAL_Stream_Unload(PMusicStream);
        PMusicStream = nullptr;
    }
    // Recorded before the load is tried, and also without a device, so that repeated requests for
    // the same name end at the first test.
    CurrentMusicName = name;
    if (!BDeviceOpen) return;
    const std::string path = PlatformUtils::CorrectFileName(fullPath ? name : "data/sounds/music/" + name);
    PMusicStream = OAL_Stream_Load(path, eOAL_SampleFormat_Detect);
    if (!PMusicStream)
    {
        ReportFailedTune(path); // the name stays: the same tune is not tried again
        return;
    }
    const float gain = MusicGain();
    // The previous handle is handed back so that one source serves tune after tune. Looping is set
    // before the source is unpaused, so the tune starts with the right setting.
    const int source = OAL_Stream_Play(MusicSource, PMusicStream, gain, true);
    if (source < 0)
    {
        // A tune with nothing to play (headers and no audio): kept as the music source, -1 would
        // be refused by every later play. The source stays free for the next tune.
        OAL_Stream_Unload(PMusicStream);
        PMusicStream = nullptr;
        ReportFailedTune(path);
        return;
    }
    MusicSource = source;
    OAL_Source_SetLoop(MusicSource, loop);
    OAL_Source_SetPaused(MusicSource, false);
    OAL_Source_SetGain(MusicSource, gain);
}

void GUI_Sounds::ReportFailedTune(const std::string& path)
{
    // The music manager starts the tune again at each change of mode: one report a run.
    if (FailedTunes.insert(path).second)
        GetDebug()->Error("The tune %s cannot be played: not a regular sound file of at most %lld bytes, "
                          "or damaged",
                          path.c_str(), kOAL_MaxTuneBytes);
}

// Clearing the name lets the same tune be started again, which StartMusic would otherwise ignore.
// MusicSource is kept for the next tune.
void GUI_Sounds::StopMusic()
{
    Guard guard(Lock);
    if (PMusicStream)
    {
        OAL_Source_Stop(MusicSource);
        OAL_Stream_Unload(PMusicStream);
        PMusicStream = nullptr;
    }
    CurrentMusicName.clear();
}

// The factor is not stored: the next UpdateVolumes or RefreshMusicVolume puts the plain music gain
// back. With music 0.8, master 0.5 and factor 0.5 the gain is 0.2.
void GUI_Sounds::ForceMusicVolume(float factor)
{
    Guard guard(Lock);
    if (PMusicStream)
        OAL_Source_SetGain(MusicSource, std::clamp(MusicVolume * MasterVolume * factor, 0.0f, 1.0f));
}

void GUI_Sounds::RefreshMusicVolume()
{
    Guard guard(Lock);
    if (PMusicStream) OAL_Source_SetGain(MusicSource, MusicGain());
}

// Acts only on listed plays, so a handle already dropped by Process is ignored. The entry stays in
// the list until Process finds it ended.
void GUI_Sounds::StopSound(int source)
{
    Guard guard(Lock);
    for (const GUI_PlayingSound& sound : PlayingSounds)
        if (sound.Source == source)
        {
            OAL_Source_Stop(source);
            return;
        }
}

// Interface sounds are listed under their file names, so an effect played by such a name stops
// their copies as well.
void GUI_Sounds::StopSounds(std::string const& name)
{
    Guard guard(Lock);
    for (const GUI_PlayingSound& sound : PlayingSounds)
        if (sound.Name == name) OAL_Source_Stop(sound.Source);
}

// Answers from the list without asking the sound layer, and StartMusic does not list its tune.
bool GUI_Sounds::IsPlaying(int source)
{
    Guard guard(Lock);
    return std::any_of(PlayingSounds.begin(), PlayingSounds.end(),
                       [source](const GUI_PlayingSound& sound) { return sound.Source == source; });
}

// Only forgets the play without stopping it; pausing and StopAllSounds no longer reach it
// afterwards.
void GUI_Sounds::RemovePlayingSound(int source)
{
    Guard guard(Lock);
    PlayingSounds.remove_if([source](const GUI_PlayingSound& sound) { return sound.Source == source; });
}

void GUI_Sounds::StopAllSounds()
{
    Guard guard(Lock);
    for (const GUI_PlayingSound& sound : PlayingSounds)
        OAL_Source_Stop(sound.Source);
    PlayingSounds.clear();
    if (PMusicStream)
    {
        OAL_Source_Stop(MusicSource);
        OAL_Stream_Unload(PMusicStream);
        PMusicStream = nullptr;
    }
    CurrentMusicName.clear();
}

void GUI_Sounds::PauseSounds()
{
    Guard guard(Lock);
    for (const GUI_PlayingSound& sound : PlayingSounds)
        OAL_Source_SetPaused(sound.Source, true);
    // -3 means no tune has played since the start or the last Shutdown, so there is no handle to
    // pass on.
    if (MusicSource != -3) OAL_Source_SetPaused(MusicSource, true);
}

void GUI_Sounds::ResumeSounds()
{
    Guard guard(Lock);
    for (const GUI_PlayingSound& sound : PlayingSounds)
        OAL_Source_SetPaused(sound.Source, false);
    if (MusicSource != -3) OAL_Source_SetPaused(MusicSource, false);
}

void GUI_Sounds::Process()
{
    Guard guard(Lock);
    PlayingSounds.remove_if([](const GUI_PlayingSound& sound)
                            { return !OAL_Source_IsPlaying(sound.Source); });
}

// The lock is held through reading and decoding, so two threads asking for the same path decode it
// once. A failure is cached too, which spares the disk on every repeat; a file that appears later
// is not noticed until Shutdown empties the cache.
cOAL_Sample* GUI_Sounds::LoadSample(std::string const& path)
{
    Guard guard(Lock);
    auto found = SampleCache.find(path);
    if (found != SampleCache.end()) return found->second;
    GBufferedFile file;
    cOAL_Sample* sample = nullptr;
    // Load checks the size it is told against what it reads; an empty file decodes to nothing.
    if (file.Load(path.c_str()) && file.Size > 0)
        sample = OAL_Sample_LoadFromBuffer(file.PData, static_cast<unsigned long>(file.Size),
                                           eOAL_SampleFormat_Detect);
    SampleCache[path] = sample;
    return sample;
}

void GUI_Sounds::AddPlayingSound(int source, std::string const& name)
{
    Guard guard(Lock);
    PlayingSounds.push_back({source, name});
}

// Built on the first call, which the language makes thread-safe, and destroyed at exit, where the
// destructor runs Shutdown.
GUI_Sounds* GUI_GetSounds()
{
    static GUI_Sounds instance;
    return &instance;
}
