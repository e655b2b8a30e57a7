// Game mode 3, the options screen: the options dialog over the shared backdrop, reached from
// the main menu and, after a display-mode change, straight from the silent start.
#include "GUI_Options.h"

#include "GUI_OptionsDialog.h"

GUI_Options::GUI_Options()
    : GUI_BackdropMode({.EscapeTo = APP_Game::GAMEMODE_MAINMENU,
                        .BTransition = true,
                        .BDrawButtons = false,
                        .BWheel = true})
{
}

void GUI_Options::OpenWindow()
{
    GUI_OptionsDialog::Create();
}

void GUI_Options::CloseWindow()
{
    GUI_OptionsDialog::Close();
}

void GUI_Options::Deactivate()
{
    CloseWindow(); // saves the options
    GUI_GameModeBase::Deactivate();
}

GUI_Options* GUI_GetOptions()
{
    static GUI_Options mode;
    return &mode;
}
