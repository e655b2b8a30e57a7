// Protest and extremist groups: their strength, threat and attacks.
#include "SIM_PressureGroupManager.h"

void SIM_PressureGroupManager::Open() {}

void SIM_PressureGroupManager::Close() {}

void SIM_PressureGroupManager::NextTurn() {}

SIM_PressureGroupManager* SIM_GetPressureGroups()
{
    static SIM_PressureGroupManager instance;
    return &instance;
}
