// Every statistic (sim value) of the game, read from the statistics table and the mods' copies.
#pragma once

/*
 * The least the simulation core calls of SIM_SimValueManager; the rest of its rules land
 * with it. The simulation calls it on the worker during a job.
 */

#include <vector>

class SIM_SimValue;

class SIM_SimValueManager
{
public:
    void Initialise();
    void ResolveConnections();
    void Release();

    std::vector<SIM_SimValue*> Values; // table order; owned
};

SIM_SimValueManager* SIM_GetSimValueManager();
