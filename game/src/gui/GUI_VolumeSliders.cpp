// The volume sliders of the options screen and the in-game options.
#include "GUI_VolumeSliders.h"

#include "GUI_Sounds.h"

void GUI_StoreVolume(const char* option, const GUI_OptionsSlider* slider)
{
    APP_GetOptions()->Set(option, slider->Value);
    GUI_GetSounds()->UpdateVolumes();
}
