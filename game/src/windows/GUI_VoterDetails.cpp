// The voter-group details window: a stand-in until the window itself lands.
#include "GUI_VoterDetails.h"

int GUI_VoterDetails::Opened = 0;
const void* GUI_VoterDetails::PSubject = nullptr;

void GUI_VoterDetails::Create(SIM_VoterType* group)
{
    ++Opened;
    PSubject = group;
}
