// Sound effects played once, by name.
#include "GUI_Sounds.h"

void GUI_Sounds::Play2DSound(std::string const&, float, bool, bool) {}

GUI_Sounds* GUI_GetSounds()
{
    static GUI_Sounds instance;
    return &instance;
}
