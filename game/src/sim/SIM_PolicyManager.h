// Every policy of the game, read from the policy table and the mods' copies.
#pragma once

/*
 * The policies are read from "data/simulation/policies.csv" and then from the same path in
 * every enabled mod, in mod-list order; mod rows are appended, never replace base rows, and a
 * row without a name or with the name of an earlier one is left out with a report
 * (SIM_RecordNames), so a look-up by name finds each policy. Loading has two phases: Initialise keeps
 * each row, and ResolveConnections reads the connection cells once every manager has read
 * its tables. A new game then forces in the uncancellable policies and, at the end of the
 * set-up, fills the finance histories; each turn NextTurn runs before the network is
 * recalculated.
 *
 * Threading: loading and turns run on the worker; the policy screens use the policies on the
 * main thread between turns.
 * Ownership: the manager owns the policies (Initialise and Release delete them; the destructor
 * at exit frees only the list, since the simulation's lists may already be gone).
 */

#include "SIM_Policy.h"
#include "SIM_RecordNames.h"

#include <list>
#include <string>

class SIM_PolicyManager
{
public:
    virtual ~SIM_PolicyManager() = default;

    void Initialise();
    // Appends a policy for every row of one file. A row whose policy group does not exist is
    // reported and dropped: its value and money depend on the group's minister; so is a row
    // whose name no saved game could find it by (SIM_RecordNames).
    void InitialiseFromFile(std::string path);
    void ResolveConnections();
    void ImplementUncancellablePolicies();
    // The first policy of that exact name, or null (without a message).
    SIM_Policy* GetPolicy(std::string name);
    void NextTurn();
    void InitialiseFinanceHistories();
    void Release();

    std::list<SIM_Policy*> Policies; // load order; owned
    SIM_RecordNames Names;           // of the rows read since the last Release
};

SIM_PolicyManager* SIM_GetPolicyManager();
