// The player's party and the opposition: members, activists and their histories.
#include "SIM_PartyManager.h"

void SIM_PartyManager::Initialise() {}

void SIM_PartyManager::Release() {}

void SIM_PartyManager::NextTurn() {}

void SIM_PartyManager::CalculateActivists() {}

void SIM_PartyManager::BackProject() {}

SIM_PartyManager* SIM_GetPartyManager()
{
    static SIM_PartyManager instance;
    return &instance;
}
