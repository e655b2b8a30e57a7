// A voter group's complacency: credit lost with a group the government has kept content for long.
#pragma once

#include "SIM_Neuron.h"

class SIM_VoterType;

// Embedded in its voter group, which owns it. Not in the simulation's neuron list: only its
// own NextTurn (run by the group's turn) recalculates it; its one effect lowers the group's
// happiness by its value.
class SIM_Complacency : public SIM_Neuron
{
public:
    SIM_Complacency() = default;

    // Binds it to its group and makes the effect "0-(1.0*x)" into the group.
    void Initialise(SIM_VoterType* type);
    // The ceiling for the present term: it grows with every term the player has completed.
    float GetMaxComplacency();
    // Rises while the group is content, falls while it is unhappy.
    void NextTurn();

    SIM_VoterType* PType = nullptr; // the group it belongs to
};
