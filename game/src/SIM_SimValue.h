// A statistic of the country (such as "GDP"): an always active neuron drawn in its policy group's sector.
#pragma once

/*
 * The least the turn driver needs of a statistic: whether it belongs to a policy group.
 * The rest of its rules land with the statistics table.
 */

#include "SIM_Neuron.h"

class SIM_PolicyGroup;

class SIM_SimValue : public SIM_Neuron
{
public:
    SIM_SimValue() { Type = NEURON_SIMVALUE; }

    SIM_PolicyGroup* PGroup = nullptr; // null for a hidden statistic
};
