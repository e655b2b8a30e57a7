// The game-over window.
#include "GUI_GameOver.h"

GUI_GameOver* GUI_GameOver::PTheWindow = nullptr;
