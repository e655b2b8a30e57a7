// The catalogue of missions and the one in play.
#pragma once

/*
 * The least the simulation core calls of the mission catalogue; the rest lands with it.
 * The current mission is set on the main thread before a new game starts and read by the
 * worker during the job.
 */

#include "SIM_Mission.h"

class SIM_MissionManager
{
public:
    // The mission in play; reports "PCurrent" and gives null when none has been set.
    SIM_Mission* GetCurrent();

    SIM_Mission* PCurrent = nullptr; // not owned
};

SIM_MissionManager* SIM_GetMissions();
