// Game mode 3, the options screen: the options dialog over the shared backdrop, reached from
// the main menu and, after a display-mode change, straight from the silent start.
#include "GUI_Options.h"

#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_OptionsDialog.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "app_game.h"

#include <SDL.h>

void GUI_Options::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    GUI_OptionsDialog::Create();
}

void GUI_Options::Deactivate()
{
    GUI_OptionsDialog::Close(); // saves the options
    GUI_GameModeBase::Deactivate();
}

void GUI_Options::Draw()
{
    GUI_GetGameBackground()->Draw();
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
}

void GUI_Options::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_Options::CheckClick()
{
    if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_Options::HandleKey(unsigned int scancode)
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

void GUI_Options::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_Options::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

GUI_Options* GUI_GetOptions()
{
    static GUI_Options mode;
    return &mode;
}
