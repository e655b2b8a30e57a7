// Game mode 4: the first step of a new game, the mission browser over the shared backdrop.
#include "GUI_ChooseMission.h"

#include "GUI_MissionBrowser.h"

GUI_ChooseMission::GUI_ChooseMission()
    : GUI_BackdropMode({.EscapeTo = APP_Game::GAMEMODE_MAINMENU,
                        .BTransition = true,
                        .BDrawButtons = true,
                        .BWheel = true})
{
}

void GUI_ChooseMission::OpenWindow()
{
    GUI_MissionBrowser::Create();
}

void GUI_ChooseMission::CloseWindow()
{
    GUI_MissionBrowser::Close();
}

GUI_ChooseMission* GUI_GetChooseMission()
{
    static GUI_ChooseMission mode;
    return &mode;
}
