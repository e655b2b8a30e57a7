// The in-game options: three volume sliders, save the game and quit to the main menu. The game
// screen opens it with Escape and from its control panel.
#pragma once

/*
 * One open at a time (PTheWindow); Create replaces the open one with a fresh one whose sliders
 * show the options as they are now. A slider's change is heard at once; the options are
 * written to "config.txt" when the dialog goes, whichever way it goes (its buttons, the close
 * icon, Escape, the game screen closing its dialogs), as the options screen does. "Save game"
 * closes it and opens the save dialog; "quit to the menu" closes it, switches to the main
 * menu and releases the game, without a question and without saving. Main thread only.
 */

#include "GUI_Dialog.h"

class GUI_ButtonText;
class GUI_OptionsSlider;

class GUI_InGameOptions : public GUI_Dialog
{
public:
    static constexpr float kWidth = 500;
    static constexpr float kHeight = 410;

    static void Create();
    static void Close();

    // Button and slider callbacks; the argument is not used.
    static void MainMenu(unsigned long unused);
    static void SaveGame(unsigned long unused);
    static void SFXChanged(unsigned long unused);
    static void MusicChanged(unsigned long unused);
    static void MasterVolumeChanged(unsigned long unused);

    GUI_InGameOptions();
    ~GUI_InGameOptions() override;
    void Draw() override;

    GUI_ButtonText* PQuitButton = nullptr;   // owned through the buttons
    GUI_ButtonText* PSaveButton = nullptr;   // owned through the buttons
    GUI_OptionsSlider* PSFXSlider = nullptr; // children
    GUI_OptionsSlider* PMusicSlider = nullptr;
    GUI_OptionsSlider* PMasterSlider = nullptr;

    static GUI_InGameOptions* PTheWindow;
};
