// The options dialog of the options screen: the display-mode picker, the three volume
// sliders, the eight on/off options, the tutorial reset and the close icon.
#pragma once

/*
 * It exists exactly while the options screen (mode 3) is active: the screen builds it on
 * Activate and deletes it on Deactivate (also when the program quits or restarts from here).
 * Every change goes into the option list at once (volumes are heard at once) and the list is
 * written to "config.txt" when the dialog is destroyed, whichever way the player leaves. A
 * box shows checked exactly when the game reads its option as on (APP_Options::GetBool, a
 * value above 0), and a click stores 1 or 0. The tutorial reset deletes "tut_seen.ini" and
 * reloads the tutorial at once, without a question. One at a time (PTheWindow). Main thread
 * only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_IconButton;
class GUI_OptionsSlider;
class GUI_ResolutionPicker;

class GUI_OptionsDialog : public GUI_WindowBase
{
public:
    static constexpr float kWidth = 1024;
    static constexpr float kHeight = 554;
    static constexpr int kBoxCount = 8;
    // The on/off options, in the order of their boxes: four in the left column, then four in
    // the right; each name is also its box's label key, with "_TT" its tooltip's.
    static constexpr const char* kBoxOptions[kBoxCount] = {
        "OPTIONS_DILEMMAS",  "OPTIONS_ASSASSINATIONS", "OPTIONS_RANDOMSTART", "OPTIONS_POLITICAL_CAPITAL",
        "OPTIONS_HONEYMOON", "OPTIONS_AUTOSAVE",       "OPTIONS_TRANSITIONS", "OPTIONS_LEADERBOARDS"};

    static void Create();
    static void Close();

    static void SFXChanged(unsigned long unused);
    static void MusicChanged(unsigned long unused);
    static void MasterVolumeChanged(unsigned long unused);
    // A box's callback; the argument is its index.
    static void ToggleCheckBox(unsigned long index);
    static void UpdateCheckBoxes();
    static void ResetTutorial(unsigned long unused);
    // The close icon: back to the main menu.
    static void Quit(unsigned long unused);

    GUI_OptionsDialog();
    ~GUI_OptionsDialog() override;
    void Draw() override;

    std::string Title;
    GUI_ResolutionPicker* PPicker = nullptr; // children
    GUI_OptionsSlider* PSFXSlider = nullptr;
    GUI_OptionsSlider* PMusicSlider = nullptr;
    GUI_OptionsSlider* PMasterSlider = nullptr;
    GUI_CheckButton* PBoxes[kBoxCount] = {}; // owned through the buttons
    std::string BoxOptions[kBoxCount];
    GUI_WindowBackground Background;
    GUI_IconButton* PCloseButton = nullptr;   // owned through the buttons
    GUI_ButtonText* PResetTutorial = nullptr; // owned through the buttons

    static GUI_OptionsDialog* PTheWindow;
};
