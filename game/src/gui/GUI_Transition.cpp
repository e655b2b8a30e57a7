// Screen transitions between game modes.
#include "GUI_Transition.h"

void GUI_Transition::InitiateTransition() {}

GUI_Transition* GUI_GetTransition()
{
    static GUI_Transition instance;
    return &instance;
}
