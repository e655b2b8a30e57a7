// Game mode 9: the compass window over the shared backdrop, entered from the main menu.
#include "GUI_Compass.h"

#include "GEngine.h"
#include "GUI_CompassDialog.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "app_game.h"

#include <SDL.h>

void GUI_Compass::Activate()
{
    const GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    GUI_CompassDialog::Create(GUI_CompassDialog::ORIGIN_MODE);
}

void GUI_Compass::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    GUI_CompassDialog::Close();
}

void GUI_Compass::Draw()
{
    GUI_GetGameBackground()->Draw();
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
}

void GUI_Compass::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_Compass::CheckClick()
{
    if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_Compass::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    GUI_WindowManager* windows = GUI_GetWindowManager();
    if (windows->DialogActive())
    {
        windows->CloseTopDialog();
        return;
    }
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

void GUI_Compass::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_Compass::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

GUI_Compass* GUI_GetCompass()
{
    static GUI_Compass mode;
    return &mode;
}
