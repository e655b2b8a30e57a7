// The situation-details window: a stand-in until the window itself lands.
#include "GUI_SituationDetails.h"

int GUI_SituationDetails::Opened = 0;
const void* GUI_SituationDetails::PSubject = nullptr;

void GUI_SituationDetails::Create(SIM_Situation* situation)
{
    ++Opened;
    PSubject = situation;
}
