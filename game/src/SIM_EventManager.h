// The events that may strike the country each turn.
#pragma once

/*
 * The least the simulation core calls of SIM_EventManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_EventManager
{
public:
    void Initialise();
    void ResolveConnections();
    void Release();
    void NextTurn();
};

SIM_EventManager* SIM_GetEventManager();
