// The situations (crises and booms) that switch on and off with their neurons.
#include "SIM_SituationManager.h"

void SIM_SituationManager::Initialise() {}

void SIM_SituationManager::ResolveConnections() {}

void SIM_SituationManager::NextTurn() {}

void SIM_SituationManager::Release() {}

SIM_SituationManager* SIM_GetSituationsManager()
{
    static SIM_SituationManager instance;
    return &instance;
}
