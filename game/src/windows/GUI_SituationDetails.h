// The situation-details window, opened from the map, the pie charts and the chart keys.
#pragma once

// Until the window lands, Create only records the request so that the widgets that open it
// can be seen to. Main thread only.

class SIM_Situation;

class GUI_SituationDetails
{
public:
    static void Create(SIM_Situation* situation);

    static SIM_Situation* PLastRequested; // the situation of the last Create
    static int Requests;                  // Create calls so far
};
