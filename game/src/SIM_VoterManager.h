// The electorate: loads the voter groups, draws the voters and advances them each turn.
#pragma once

/*
 * The least the simulation core calls of SIM_VoterManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_VoterManager
{
public:
    void Initialise();
    void Release();
    void NextTurn();
    void PreSimulatedNextTurn();
    void BackprojectHistory();
    void PreCalculateIncome();
    void PreJoinParties();
    void PreLoad();
    void PostLoad();
};

SIM_VoterManager* SIM_GetVoterManager();
