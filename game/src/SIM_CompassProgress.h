// This game's track on the political compass, one entry per turn.
#pragma once

/*
 * The least the simulation core calls of SIM_CompassProgress; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_CompassProgress
{
public:
    void Clear();
    void NextTurn();
};

SIM_CompassProgress* SIM_GetCompassProgress();
