// The interface through which the application object drives the current screen mode.
#include "GUI_GameModeBase.h"

#include "GUI_WindowBase.h"

// The key receiver (an edit box with the focus) gets every key and character; a mode without
// one ignores them.
void GUI_GameModeBase::HandleCharacter(char c)
{
    if (PKeyboardHandler) PKeyboardHandler->HandleCharacter(c);
}

void GUI_GameModeBase::HandleKey(unsigned int scancode)
{
    if (PKeyboardHandler) PKeyboardHandler->HandleKey(scancode);
}
