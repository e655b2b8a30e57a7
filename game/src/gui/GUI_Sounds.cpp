// Sound effects played once, by name, and the four interface sounds by number.
#include "GUI_Sounds.h"

namespace
{
GUI_Sounds::PlayHook& Hook()
{
    static GUI_Sounds::PlayHook hook;
    return hook;
}
} // namespace

void GUI_Sounds::SetPlayHook(PlayHook hook)
{
    Hook() = std::move(hook);
}

int GUI_Sounds::Play2DSound(std::string const& name, float gain, bool, bool)
{
    if (Hook()) Hook()(name, gain);
    return -1;
}

int GUI_Sounds::PlayGUISound(SOUNDID id, float volume)
{
    if (Hook()) Hook()("#" + std::to_string(static_cast<int>(id)), volume);
    return -1;
}

GUI_Sounds* GUI_GetSounds()
{
    static GUI_Sounds instance;
    return &instance;
}
