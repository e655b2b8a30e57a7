// Sound effects played once, by name.
#pragma once

/*
 * The least the script language calls of the sound service ("PlaySound"); loading, mixing
 * and the music land with the sound layer. Called on the main thread, or on the worker
 * during a turn (an event's script).
 */

#include <string>

class GUI_Sounds
{
public:
    // Plays the named effect once; nothing is returned and nobody waits for it.
    void Play2DSound(std::string const& name, float gain, bool loop, bool positional);
};

GUI_Sounds* GUI_GetSounds();
