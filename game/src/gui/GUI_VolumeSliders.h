// The effects, music and master volume sliders that the options screen and the in-game options
// both show, and the one way their changes are stored.
#pragma once

/*
 * A dialog that shows them has the slider pointers PSFXSlider, PMusicSlider and PMasterSlider
 * and the callbacks SFXChanged, MusicChanged and MasterVolumeChanged, which call
 * GUI_StoreVolume with their option and slider. Main thread only.
 */

#include "GUI_OptionsSlider.h"
#include "app_options.h"

// Stores the slider's value as the option and lets it be heard at once (the playing music too).
void GUI_StoreVolume(const char* option, const GUI_OptionsSlider* slider);

// Adds the dialog's three sliders as its children, each set from its option: 60 high, 80 apart
// from top down, between left and right.
template <class Dialog> void GUI_AddVolumeSliders(Dialog* dialog, float left, float top, float right)
{
    struct Row
    {
        GUI_OptionsSlider** Slider;
        const char* Option;
        GUI_OptionsSlider::Callback Changed;
    };
    const Row rows[] = {{&dialog->PSFXSlider, "OPTIONS_SFX", &Dialog::SFXChanged},
                        {&dialog->PMusicSlider, "OPTIONS_MUSIC", &Dialog::MusicChanged},
                        {&dialog->PMasterSlider, "OPTIONS_MASTERVOLUME", &Dialog::MasterVolumeChanged}};
    APP_Options* options = APP_GetOptions();
    for (const Row& row : rows)
    {
        *row.Slider = new GUI_OptionsSlider(options->Get(row.Option), row.Option, row.Changed);
        dialog->AddChild(*row.Slider);
        (*row.Slider)->SetPosition(left, top, right, top + 60);
        top += 80;
    }
}
