// The interface through which the application object drives the current screen mode.
#include "GUI_GameModeBase.h"

// The key receiver's own handlers arrive with the window toolkit; a mode without one
// ignores keys and characters.
void GUI_GameModeBase::HandleCharacter(char) {}

void GUI_GameModeBase::HandleKey(unsigned int) {}
