// The policy-details window: for now only what the window manager needs to close it.
#include "GUI_PolicyDetails.h"

#include "GUI_WindowBase.h"

GUI_WindowBase* GUI_PolicyDetails::PTheWindow = nullptr;

void GUI_PolicyDetails::AttemptClose(unsigned long)
{
    GUI_WindowBase* window = PTheWindow;
    PTheWindow = nullptr;
    delete window;
}
