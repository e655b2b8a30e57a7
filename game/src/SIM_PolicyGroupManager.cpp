// The policy groups (departments): the sectors of the map and the cabinet posts.
#include "SIM_PolicyGroupManager.h"

void SIM_PolicyGroupManager::Initialise() {}

void SIM_PolicyGroupManager::Release() {}

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager()
{
    static SIM_PolicyGroupManager instance;
    return &instance;
}
