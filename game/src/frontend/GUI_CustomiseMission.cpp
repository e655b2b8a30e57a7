// Game mode 5: the customise dialog of a new game over the shared backdrop.
#include "GUI_CustomiseMission.h"

#include "GEngine.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowManager.h"
#include "app_game.h"

#include <SDL.h>

void GUI_CustomiseMission::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    GUI_CustomiseDialog::Create();
}

void GUI_CustomiseMission::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    GUI_CustomiseDialog::Close();
}

void GUI_CustomiseMission::Draw()
{
    GUI_GetGameBackground()->Draw();
    DrawButtons();
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
}

void GUI_CustomiseMission::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_CustomiseMission::CheckClick()
{
    if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_CustomiseMission::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    if (GUI_GetWindowManager()->DialogActive())
    {
        GUI_GetWindowManager()->CloseTopDialog();
        return;
    }
    GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
}

GUI_CustomiseMission* GUI_GetCustomiseMission()
{
    static GUI_CustomiseMission mode;
    return &mode;
}
