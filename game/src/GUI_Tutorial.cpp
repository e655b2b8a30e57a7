// The tutorial: its steps and windows.
#include "GUI_Tutorial.h"

void GUI_Tutorial::StartTutorial(std::string) {}

GUI_Tutorial* GUI_GetTutorial()
{
    static GUI_Tutorial instance;
    return &instance;
}
