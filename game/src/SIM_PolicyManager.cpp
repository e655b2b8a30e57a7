// Every policy of the game, read from the policy table and the mods' copies.
#include "SIM_PolicyManager.h"

void SIM_PolicyManager::Initialise() {}

void SIM_PolicyManager::ResolveConnections() {}

void SIM_PolicyManager::ImplementUncancellablePolicies() {}

void SIM_PolicyManager::NextTurn() {}

void SIM_PolicyManager::Release() {}

void SIM_PolicyManager::InitialiseFinanceHistories() {}

SIM_PolicyManager* SIM_GetPolicyManager()
{
    static SIM_PolicyManager instance;
    return &instance;
}
