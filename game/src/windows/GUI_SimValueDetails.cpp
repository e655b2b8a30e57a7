// The statistic-details window: a stand-in until the window itself lands.
#include "GUI_SimValueDetails.h"

int GUI_SimValueDetails::Opened = 0;
const void* GUI_SimValueDetails::PSubject = nullptr;

void GUI_SimValueDetails::Create(SIM_SimValue* value)
{
    ++Opened;
    PSubject = value;
}
