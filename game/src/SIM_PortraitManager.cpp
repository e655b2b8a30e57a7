// Minister portraits: composes each minister's picture from its layers.
#include "SIM_PortraitManager.h"

void SIM_PortraitManager::PreCacheMinisters() {}

SIM_PortraitManager* SIM_GetPortraitManager()
{
    static SIM_PortraitManager instance;
    return &instance;
}
