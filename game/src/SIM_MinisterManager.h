// The minister pool and the cabinet.
#pragma once

/*
 * The least the simulation core calls of SIM_MinisterManager; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_MinisterManager
{
public:
    void Initialise();
    void NextTurn();
    void Release();
    void PreLoad();
    void PostLoad();
};

SIM_MinisterManager* SIM_GetMinisters();
