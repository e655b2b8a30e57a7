// The polls: the share of voters who would vote for the player now, and its history.
#include "SIM_PollsManager.h"

void SIM_PollsManager::Initialise() {}

void SIM_PollsManager::NextTurn() {}

SIM_PollsManager* SIM_GetPollsManager()
{
    static SIM_PollsManager instance;
    return &instance;
}
