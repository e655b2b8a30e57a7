// The player's history on the political compass: where the government stood at every election won.
#include "SIM_CompassManager.h"

#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"

// Records the government's position and current mission as a heap-allocated entry at the back of
// one shared list; the entries live until the manager is destroyed.
SIM_CompassManager::~SIM_CompassManager()
{
    for (SIM_CompassEntry* entry : Entries)
        delete entry;
}

void SIM_CompassManager::AddNewEntry()
{
    SIM_CompassEntry* entry = new SIM_CompassEntry;
    SIM_Simulation* simulation = SIM_GetSimulation();
    // A null neuron leaves its axis at the entry's default of 0.5, and with no current mission the
    // name stays empty.
    if (const SIM_Neuron* socialism = simulation->PGlobals[SIM_Simulation::GLOBAL_SOCIALISM])
        entry->Socialism = socialism->Value;
    if (const SIM_Neuron* liberalism = simulation->PGlobals[SIM_Simulation::GLOBAL_LIBERALISM])
        entry->Liberalism = liberalism->Value;
    if (const SIM_Mission* mission = SIM_GetMissions()->PCurrent) entry->Mission = mission->name;
    Entries.push_back(entry);
}

SIM_CompassManager* SIM_GetCompass()
{
    static SIM_CompassManager instance;
    return &instance;
}
