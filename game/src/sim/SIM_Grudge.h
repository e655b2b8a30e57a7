// A fading resentment or goodwill: a small neuron whose value acts on one target and shrinks each turn.
#pragma once

/*
 * A grudge carries its value unchanged into its target through one effect "0+(1.0*x)"; each
 * turn the value is multiplied by the decay, and the grudge manager removes it once the value
 * is near zero. It is not recalculated by the simulation (it is only in SIM_Neuron::All).
 * Made by scripts ("CreateGrudge"), cynicism, ministers and the saved-game reader; owned by
 * the grudge manager, which it joins when built and leaves when destroyed.
 */

#include "SIM_Neuron.h"

#include <string>

class SIM_Grudge : public SIM_Neuron
{
public:
    SIM_Grudge();
    ~SIM_Grudge() override;

    // Sets the value, decay and target, and links the grudge to the target neuron.
    void Initialise(float decay, float value, std::string target);
    void NextTurn();

    std::string Target; // neuron name of the target
    float Decay = 0.0f; // factor applied to the value every turn
    // Set while a minister holds the grudge (a sympathy grudge); the manager never removes a
    // held grudge, since the minister deletes it when leaving office.
    bool BHeld = false;
};
