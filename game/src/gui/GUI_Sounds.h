// Sound effects played once, by name, and the four interface sounds by number.
#pragma once

/*
 * The least the toolkit and the script language call of the sound service: "PlaySound",
 * button clicks, mouse-over, heavy click and scroll. Loading, mixing and the music are the
 * sound layer's. Called on the main thread, or on the worker during a turn (an event's
 * script). Tests see every request through the play hook.
 */

#include <functional>
#include <string>

// The interface sounds, by number (file names in the sound service's table).
enum SOUNDID
{
    SOUND_CLICK = 0,
    SOUND_MOUSEOVER = 1,
    SOUND_HEAVYCLICK = 2,
    SOUND_SCROLL = 3,
};

class GUI_Sounds
{
public:
    // Plays the named effect once, stopping a copy of the same name that still plays.
    // Returns the source handle, -1 when nothing could play.
    int Play2DSound(std::string const& name, float gain, bool loop, bool positional);
    // Plays one of the interface sounds; copies may overlap. Returns the handle or -1.
    int PlayGUISound(SOUNDID id, float volume);

    // Test hook: sees each play request (the effect's name, or "#<id>" for an interface
    // sound, and its volume) before it is played. Empty by default.
    using PlayHook = std::function<void(std::string const& name, float volume)>;
    static void SetPlayHook(PlayHook hook);
};

GUI_Sounds* GUI_GetSounds();
