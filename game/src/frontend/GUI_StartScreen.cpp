// The start screen of a new game.
#include "GUI_StartScreen.h"

void GUI_StartScreen::Create() {}
