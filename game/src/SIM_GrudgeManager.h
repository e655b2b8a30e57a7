// Grudges: decaying effects left by fired ministers and broken promises.
#pragma once

/*
 * The least the simulation core calls of SIM_GrudgeManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_GrudgeManager
{
public:
    void Initialise();
    void NextTurn();
    void ClearGrudges();
};

SIM_GrudgeManager* SIM_GetGrudgeManager();
