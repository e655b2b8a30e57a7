// The dilemmas the player may be asked to decide.
#include "SIM_DilemmaManager.h"

void SIM_DilemmaManager::Initialise() {}

void SIM_DilemmaManager::ResolveConnections() {}

void SIM_DilemmaManager::Release() {}

void SIM_DilemmaManager::NextTurn() {}

SIM_DilemmaManager* SIM_GetDilemmaManager()
{
    static SIM_DilemmaManager instance;
    return &instance;
}
