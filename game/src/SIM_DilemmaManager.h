// The dilemmas the player may be asked to decide.
#pragma once

/*
 * The least the simulation core calls of SIM_DilemmaManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_DilemmaManager
{
public:
    void Initialise();
    void ResolveConnections();
    void Release();
    void NextTurn();
};

SIM_DilemmaManager* SIM_GetDilemmaManager();
