// This game's track on the political compass: where the government stood in every turn.
#include "SIM_CompassProgress.h"

#include "GDebugEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"

void SIM_CompassProgress::Clear()
{
    Entries.clear();
}

void SIM_CompassProgress::NextTurn()
{
    Entry entry;
    entry.Turn = SIM_GetGameplay()->CurrentTurn;
    // The simulation defines both neurons in every game; without one the entry keeps the
    // centre of the compass for that axis.
    SIM_Simulation* simulation = SIM_GetSimulation();
    const SIM_Neuron* socialism = simulation->GetNeuronByName("_global_socialism");
    GAssert(socialism != nullptr, __FILE__, __LINE__, "psocialism");
    if (socialism) entry.Socialism = socialism->Value;
    const SIM_Neuron* liberalism = simulation->GetNeuronByName("_global_liberalism");
    GAssert(liberalism != nullptr, __FILE__, __LINE__, "pliberalism");
    if (liberalism) entry.Liberalism = liberalism->Value;
    Entries.push_back(entry);
}

SIM_CompassProgress* SIM_GetCompassProgress()
{
    static SIM_CompassProgress instance;
    return &instance;
}
