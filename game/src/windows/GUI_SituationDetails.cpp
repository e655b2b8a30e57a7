// The situation-details window, opened from the map, the pie charts and the chart keys.
#include "GUI_SituationDetails.h"

SIM_Situation* GUI_SituationDetails::PLastRequested = nullptr;
int GUI_SituationDetails::Requests = 0;

void GUI_SituationDetails::Create(SIM_Situation* situation)
{
    PLastRequested = situation;
    ++Requests;
}
