// The electorate: loads the voter groups, draws the voters and advances them each turn.
#include "SIM_VoterManager.h"

void SIM_VoterManager::Initialise() {}

void SIM_VoterManager::Release() {}

void SIM_VoterManager::NextTurn() {}

void SIM_VoterManager::PreSimulatedNextTurn() {}

void SIM_VoterManager::BackprojectHistory() {}

void SIM_VoterManager::PreCalculateIncome() {}

void SIM_VoterManager::PreJoinParties() {}

void SIM_VoterManager::PreLoad() {}

void SIM_VoterManager::PostLoad() {}

SIM_VoterManager* SIM_GetVoterManager()
{
    static SIM_VoterManager instance;
    return &instance;
}
