// Game mode 4: the first step of a new game, the mission browser over the shared backdrop.
#include "GUI_Cursor.h"
#include "GUI_ChooseMission.h"

#include "GUI_GameBackground.h"
#include "GUI_MissionBrowser.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "app_game.h"

#include <SDL.h>

void GUI_ChooseMission::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    GUI_MissionBrowser::Create();
}

void GUI_ChooseMission::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    GUI_MissionBrowser::Close();
}

void GUI_ChooseMission::Draw()
{
    GUI_GetGameBackground()->Draw();
    DrawButtons();
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
}

void GUI_ChooseMission::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_ChooseMission::CheckClick()
{
    if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_ChooseMission::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    if (GUI_GetWindowManager()->DialogActive())
    {
        GUI_GetWindowManager()->CloseTopDialog();
        return;
    }
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

void GUI_ChooseMission::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_ChooseMission::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

GUI_ChooseMission* GUI_GetChooseMission()
{
    static GUI_ChooseMission mode;
    return &mode;
}
