// Turns an effect's name into its file, loads it through the sound service's cache and starts it.
#pragma once

/*
 * Held inside GUI_Sounds and stateless: every play works on the one service GUI_GetSounds(),
 * whose lock it takes, so it may be called on any instance and from any thread.
 * An effect is "data/sounds/" + name when that exists, else the first enabled mod's
 * "<mod>/data/sounds/" + name; a mod adds sounds but never replaces one of the base data.
 */

#include <string>

class GUI_SoundBank
{
public:
    virtual ~GUI_SoundBank() = default;

    // Plays once at `gain` (already master x effects x the caller's volume), centred; the
    // flags change nothing. The handle, -1 when nothing plays ("Sound not found:[%s]" when no
    // file has the name).
    int Play2DSound(const std::string& name, float gain, bool loop, bool positional);
    // As Play2DSound, from "data/sounds/" + name only, placed at (pan, 0, 0): positive pans
    // sound on the left with the listener the service sets up.
    int PlayPannedSound(const std::string& name, float gain, float pan);
    void UpdateVolume(float gain, int source);
    void StopSound(int source);

    // Where an effect of that name is read from; empty when neither the base data nor a mod has it.
    static std::string FindSound(const std::string& name);
};
