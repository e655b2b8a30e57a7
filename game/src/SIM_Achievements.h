// The achievements: their conditions, checked every turn, and the unlocked ones.
#pragma once

/*
 * The least the simulation core calls of SIM_Achievements; the rest of its rules land with it.
 * The turn driver and the simulation call it on the worker during a job.
 */

class SIM_Achievements
{
public:
    void Initialise();
    void Check();
};

SIM_Achievements* SIM_GetAchievements();
