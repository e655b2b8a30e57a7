// The catalogue of missions and the one in play.
#include "SIM_MissionManager.h"

#include "GDebugEngine.h"

SIM_Mission* SIM_MissionManager::GetCurrent()
{
    GAssert(PCurrent != nullptr, __FILE__, __LINE__, "PCurrent");
    return PCurrent;
}

SIM_MissionManager* SIM_GetMissions()
{
    static SIM_MissionManager instance;
    return &instance;
}
