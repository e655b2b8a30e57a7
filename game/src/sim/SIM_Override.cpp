// One override file: adds, replaces or deletes one neural effect of the network built from the tables.
#include "SIM_Override.h"

#include "GDebugEngine.h"
#include "IniLoader.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"

namespace
{
const char* const kDeleteEquation = "DELETE";
}

void SIM_Override::Load(std::string file)
{
    IniLoader ini;
    ini.LoadSection("override", file);
    TargetName = ini.GetValue("TargetName");
    HostName = ini.GetValue("HostName");
    Equation = ini.GetValue("Equation");
    Inertia = ini.GetValueI("Inertia");
    Source = ini.PlaceOf("Equation");
}

void SIM_Override::Apply()
{
    const GDataLocation where(Source);
    SIM_Simulation* simulation = SIM_GetSimulation();
    SIM_NeuralEffect* effect = simulation->GetEffect(HostName, TargetName);
    const bool remove = Equation == kDeleteEquation;
    if (effect && remove)
    {
        SIM_Neuron* host = simulation->GetNeuronByName(HostName);
        SIM_Neuron* target = simulation->GetNeuronByName(TargetName);
        G_ASSERT(host != nullptr, "phost");
        G_ASSERT(target != nullptr, "ptarg");
        // Neurons the simulation does not recalculate (complacency, parties) are missing from
        // its list, but the effect still knows its own ends.
        effect->PHost->RemoveOutput(effect);
        effect->PTarget->RemoveInput(effect);
        simulation->RemoveNeuralEffect(effect);
        SIM_GetNeuralFactory()->DeleteEffect(effect);
        return;
    }
    if (effect)
    {
        effect->SetFunction(Equation.c_str());
        effect->SetInertialDrag(Inertia);
        return;
    }
    if (remove) return;
    // Both ends are found before an effect is taken, so a failed override leaves no
    // half-made effect in the simulation's list.
    SIM_Neuron* host = simulation->GetNeuronByName(HostName);
    SIM_Neuron* target = simulation->GetNeuronByName(TargetName);
    G_ASSERT(host != nullptr, "phost");
    G_ASSERT(target != nullptr, "ptarg");
    if (!host || !target) return;
    effect = SIM_GetNeuralFactory()->CreateEffect();
    if (!effect) return; // a full pool has reported it
    effect->Initialise(host, target, 1.0f, 0.0f);
    effect->SetFunction(Equation.c_str());
    effect->SetInertialDrag(Inertia);
}
