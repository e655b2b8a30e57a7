// Game mode 9: the compass window over the shared backdrop, entered from the main menu.
#include "GUI_Compass.h"

#include "GUI_CompassDialog.h"

GUI_Compass::GUI_Compass()
    : GUI_BackdropMode({.EscapeTo = APP_Game::GAMEMODE_MAINMENU,
                        .BTransition = true,
                        .BDrawButtons = false,
                        .BWheel = true})
{
}

void GUI_Compass::OpenWindow()
{
    GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_MODE);
}

void GUI_Compass::CloseWindow()
{
    GUI_CompassDialog::Close();
}

GUI_Compass* GUI_GetCompass()
{
    static GUI_Compass mode;
    return &mode;
}
