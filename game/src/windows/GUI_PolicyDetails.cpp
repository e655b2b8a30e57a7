// The policy-details window: for now only what the window manager needs to close it.
#include "GUI_PolicyDetails.h"

#include "GUI_WindowBase.h"

GUI_WindowBase* GUI_PolicyDetails::PTheWindow = nullptr;
SIM_Policy* GUI_PolicyDetails::PLastRequested = nullptr;
int GUI_PolicyDetails::Requests = 0;

void GUI_PolicyDetails::Create(SIM_Policy* policy, bool)
{
    PLastRequested = policy;
    ++Requests;
}

void GUI_PolicyDetails::AttemptClose(unsigned long)
{
    GUI_WindowBase* window = PTheWindow;
    PTheWindow = nullptr;
    delete window;
}
