// Every statistic (sim value) of the game, read from the statistics table and the mods' copies.
#pragma once

/*
 * The statistics are read from "data/simulation/simulation.csv" and then from the same path in
 * every enabled mod, in mod-list order; mod rows are appended, never replace base rows, and a
 * look-up by name returns the first in load order. Loading has two phases: Initialise keeps
 * each row, and ResolveConnections reads the connection cells once every manager has read its
 * tables (the policy groups must exist before Initialise, the statistics find theirs by name).
 *
 * Threading: loading runs on the worker during a new game or a load; the screens read the
 * values between turns. No lock.
 * Ownership: the manager owns the statistics (Initialise and Release delete them; the
 * destructor at exit frees only the list, since the simulation's lists may already be gone).
 */

#include "SIM_RecordNames.h"

#include <string>
#include <vector>

class SIM_SimValue;

class SIM_SimValueManager
{
public:
    virtual ~SIM_SimValueManager() = default;

    void Initialise();
    // Appends a statistic for every row of one file (which may lie inside a mod archive) but a
    // row whose name no saved game could find it by (SIM_RecordNames).
    void InitialiseFromFile(std::string path);
    void ResolveConnections();
    // The first statistic of that exact name, or null (without a message).
    SIM_SimValue* GetSimValue(std::string name);
    void Release();

    std::vector<SIM_SimValue*> Values; // load order; owned
    SIM_RecordNames Names;             // of the rows read since the last Release
};

SIM_SimValueManager* SIM_GetSimValueManager();
