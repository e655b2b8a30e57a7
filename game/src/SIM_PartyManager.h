// The player's party and the opposition: members, activists and their histories.
#pragma once

/*
 * The least the simulation core calls of SIM_PartyManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_PartyManager
{
public:
    void Initialise();
    void Release();
    void NextTurn();
    void CalculateActivists();
    void BackProject();
};

SIM_PartyManager* SIM_GetPartyManager();
