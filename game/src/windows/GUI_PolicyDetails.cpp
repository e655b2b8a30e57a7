// The policy-details window: for now only what the window manager needs to close it.
#include "GUI_PolicyDetails.h"

#include "GUI_WindowBase.h"

GUI_WindowBase* GUI_PolicyDetails::PTheWindow = nullptr;
int GUI_PolicyDetails::Opened = 0;
const void* GUI_PolicyDetails::PSubject = nullptr;
bool GUI_PolicyDetails::BRefuseClose = false;

void GUI_PolicyDetails::Create(SIM_Policy* policy, bool)
{
    ++Opened;
    PSubject = policy;
}

void GUI_PolicyDetails::AttemptClose(unsigned long)
{
    GUI_WindowBase* window = PTheWindow;
    PTheWindow = nullptr;
    delete window;
}

bool GUI_PolicyDetails::AttemptToClose()
{
    if (PTheWindow && BRefuseClose) return false;
    AttemptClose(0);
    return true;
}
