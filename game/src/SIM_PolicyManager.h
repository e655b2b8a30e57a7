// Every policy of the game, read from the policy table and the mods' copies.
#pragma once

/*
 * The least the simulation core calls of SIM_PolicyManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PolicyManager
{
public:
    void Initialise();
    void ResolveConnections();
    void ImplementUncancellablePolicies();
    void NextTurn();
    void Release();
    void InitialiseFinanceHistories();
};

SIM_PolicyManager* SIM_GetPolicyManager();
