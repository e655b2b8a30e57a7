// The settings with which the game in play was started: party names, term rules, difficulty and options.
#include "SIM_MissionOptions.h"

SIM_MissionOptions* SIM_GetMissionOptions()
{
    static SIM_MissionOptions instance;
    return &instance;
}
