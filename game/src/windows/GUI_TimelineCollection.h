// The marker under one turn of a details window's history graph: the player's changes of that turn
// that touched the graph's neuron.
#pragma once

// For now it only records where it stands, which turn and which neuron; finding the turn's
// changes, the marker icons and their pop-ups land with the change markers. The details
// windows build one per graph point, centred under it. Main thread only.

#include "GUI_WindowBase.h"

class SIM_Neuron;

class GUI_TimelineCollection : public GUI_WindowBase
{
public:
    static constexpr int kSize = 40; // the square each marker stands on

    GUI_TimelineCollection() { BClaimsMouse = false; }

    void Initialise(int turn, SIM_Neuron* neuron)
    {
        Turn = turn;
        PNeuron = neuron;
    }

    int Turn = 0;
    SIM_Neuron* PNeuron = nullptr; // not owned
};
