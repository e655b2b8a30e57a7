// The reader of saved games and the autosave.
#pragma once

/*
 * The least the simulation core calls of SIM_LoadGame; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_LoadGame
{
public:
    virtual ~SIM_LoadGame() = default;
    void AutoLoad();
};

SIM_LoadGame* SIM_GetLoadGame();
