// A policy the government can introduce: a neuron whose value is its setting as it takes effect.
#pragma once

/*
 * The least the neural core needs of a policy: its effects are scaled by the minister of
 * its group and by how far it has been implemented. The rest of its rules land with the
 * policy table.
 */

#include "SIM_Neuron.h"

class SIM_Policy : public SIM_Neuron
{
public:
    SIM_Policy() { Type = NEURON_POLICY; }

    // How strongly the group's minister carries the policy's effects.
    float GetMinisterialEffect() const { return 1.0f; }

    float Implementation = 0.0f; // 0..1, how far the policy has taken hold
};
