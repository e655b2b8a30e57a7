// The program's input object: the engine's input manager passing every handler on to the application.
#include "APP_Input.h"

// The hover window is cleared before the base handles input, but the claim only after it, so
// handlers called from there can still see a claim made since the last call.
void APP_Input::Process()
{
    PHoverWindow = nullptr;
    GUI_InputManager::Process();
    BMouseClaimed = false;
}

void APP_Input::MouseWheelUp()
{
    if (PTarget) PTarget->MouseWheelUp();
}

void APP_Input::MouseWheelDown()
{
    if (PTarget) PTarget->MouseWheelDown();
}

// The base goes first, so the button state it keeps is up to date when the target handles the
// click.
void APP_Input::LeftMouseDown()
{
    GUI_InputManager::LeftMouseDown();
    if (PTarget) PTarget->CheckClick();
}

void APP_Input::RightMouseDown()
{
    if (PTarget) PTarget->CheckRightClick();
}

void APP_Input::ProcessKey(unsigned int scancode)
{
    if (PTarget) PTarget->HandleKey(scancode);
}

void APP_Input::ProcessCharacter(char c)
{
    if (PTarget) PTarget->HandleCharacter(c);
}

APP_Input* GetInput()
{
    static APP_Input input;
    return &input;
}
