// The new-policies window: a stand-in until the window itself lands.
#include "GUI_NewPolicies.h"

int GUI_NewPolicies::Opened = 0;
const void* GUI_NewPolicies::PSubject = nullptr;
SIM_PolicyGroup* GUI_NewPolicies::PCurrentGroup = nullptr;
void GUI_NewPolicies::Create()
{
    ++Opened;
    PSubject = nullptr;
}

void GUI_NewPolicies::SetCurrentGroup(SIM_PolicyGroup* group)
{
    PCurrentGroup = group;
}
