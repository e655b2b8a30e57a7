// The settings with which the game in play was started: party names, term rules, difficulty and options.
#pragma once

/*
 * The least the election calendar reads of the game's settings; the rest lands with the
 * mission customisation. Filled on the main thread before a new game starts.
 */

class SIM_MissionOptions
{
public:
    int termlimit = -1; // elections the player may win; -1 for no limit
    int termlength = 0; // turns (quarters) per term
};

SIM_MissionOptions* SIM_GetMissionOptions();
