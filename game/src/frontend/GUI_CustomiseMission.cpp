// Game mode 5: the customise dialog of a new game over the shared backdrop.
#include "GUI_CustomiseMission.h"

#include "GUI_CustomiseDialog.h"

GUI_CustomiseMission::GUI_CustomiseMission()
    : GUI_BackdropMode({.EscapeTo = APP_Game::GAMEMODE_CHOOSEMISSION,
                        .BTransition = false,
                        .BDrawButtons = true,
                        .BWheel = false})
{
}

void GUI_CustomiseMission::OpenWindow()
{
    GUI_CustomiseDialog::Create();
}

void GUI_CustomiseMission::CloseWindow()
{
    GUI_CustomiseDialog::Close();
}

GUI_CustomiseMission* GUI_GetCustomiseMission()
{
    static GUI_CustomiseMission mode;
    return &mode;
}
