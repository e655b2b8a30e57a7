// The writer of saved games and the autosave.
#pragma once

/*
 * The least the simulation core calls of SIM_SaveGame; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_SaveGame
{
public:
    void AutoSave();
};

SIM_SaveGame* SIM_GetSaveGame();
