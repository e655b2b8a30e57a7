// A game mode that is one window over the shared backdrop.
#include "GUI_BackdropMode.h"

#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"

#include <SDL.h>

// Runs a screen whose content is a single window, with the subclass supplying that window through
// OpenWindow and CloseWindow. Activate stretches the button list over the whole screen before
// opening the window. Each frame is painted from back to front: backdrop, own buttons, windows,
// tooltips, cursor. Clicks and wheel steps are handed to the window manager, and Setup decides the
// points on which the screens differ.
void GUI_BackdropMode::Activate()
{
    const GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    OpenWindow();
}

void GUI_BackdropMode::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    CloseWindow();
}

void GUI_BackdropMode::Draw()
{
    GUI_GetGameBackground()->Draw();
    if (Back.BDrawButtons) DrawButtons();
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
}

void GUI_BackdropMode::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_BackdropMode::CheckClick()
{
    // The mode's own list sees a click only when the window manager reports that it did not take
    // it.
    if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_BackdropMode::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    GUI_WindowManager* windows = GUI_GetWindowManager();
    if (windows->DialogActive())
    {
        windows->CloseTopDialog();
        // One press of Escape does one thing: after closing a dialog it must not also leave the
        // mode.
        return;
    }
    if (Back.BTransition) GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(Back.EscapeTo);
}

void GUI_BackdropMode::MouseWheelUp()
{
    if (Back.BWheel) GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_BackdropMode::MouseWheelDown()
{
    if (Back.BWheel) GUI_GetWindowManager()->MouseWheelDown();
}
