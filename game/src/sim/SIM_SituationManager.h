// The situations (crises and booms) that switch on and off with their neurons.
#pragma once

/*
 * The situations are read from "data/simulation/situations.csv" and then from the same path in
 * every enabled mod, in mod-list order; mod rows are appended, never replace base rows, and a
 * look-up by name returns the first in load order. Loading has two phases, as for every table:
 * Initialise keeps each row, ResolveConnections reads the connection cells once every manager
 * has read its tables. NextTurn runs in each of a new game's 33 warm-up passes and every turn
 * before the network is recalculated, so a situation switches on last turn's value.
 *
 * Threading: the worker during a job; the screens read between turns. No lock.
 * Ownership: the manager owns the situations (Initialise and Release delete them; the
 * destructor at exit frees only the list).
 */

#include "SIM_RecordNames.h"

#include <list>
#include <string>

class SIM_Situation;

class SIM_SituationManager
{
public:
    virtual ~SIM_SituationManager() = default;

    void Initialise();
    // Appends a situation for every row of one file (which may lie inside a mod archive) but a
    // row whose name no saved game could find it by (SIM_RecordNames).
    void InitialiseFromFile(std::string path);
    void ResolveConnections();
    // The first situation of that exact name, or null (without a message).
    SIM_Situation* GetSituation(std::string name);
    void NextTurn();
    void Release();

    std::list<SIM_Situation*> Situations; // load order; owned
    SIM_RecordNames Names;                // of the rows read since the last Release
};

SIM_SituationManager* SIM_GetSituationsManager();
