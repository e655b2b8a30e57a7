// The situations (crises and booms) that switch on and off with their neurons.
#pragma once

/*
 * The least the simulation core calls of SIM_SituationManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_SituationManager
{
public:
    void Initialise();
    void ResolveConnections();
    void NextTurn();
    void Release();
};

SIM_SituationManager* SIM_GetSituationsManager();
