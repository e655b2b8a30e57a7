// Every statistic (sim value) of the game, read from the statistics table and the mods' copies.
#include "SIM_SimValueManager.h"

#include "SIM_SimValue.h"

void SIM_SimValueManager::Initialise() {}

void SIM_SimValueManager::ResolveConnections() {}

void SIM_SimValueManager::Release()
{
    for (SIM_SimValue* value : Values)
        delete value;
    Values.clear();
}

SIM_SimValueManager* SIM_GetSimValueManager()
{
    static SIM_SimValueManager instance;
    return &instance;
}
