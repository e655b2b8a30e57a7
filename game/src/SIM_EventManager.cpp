// The events that may strike the country each turn.
#include "SIM_EventManager.h"

void SIM_EventManager::Initialise() {}

void SIM_EventManager::ResolveConnections() {}

void SIM_EventManager::Release() {}

void SIM_EventManager::NextTurn() {}

SIM_EventManager* SIM_GetEventManager()
{
    static SIM_EventManager instance;
    return &instance;
}
