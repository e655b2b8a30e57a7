// The polls: the share of voters who would vote for the player now, and its history.
#include "SIM_PollsManager.h"

#include "GRandom.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"

#include <algorithm>

namespace
{
constexpr float kHistoryNoise = 0.02f; // the invented past wobbles this much around today's rate
} // namespace

void SIM_PollsManager::Initialise()
{
    Peak = 0.0f;
    CalculateVoteRate();
    for (float& entry : History)
    {
        entry = VoteRate + GRandom::RandReal(-kHistoryNoise, kHistoryNoise);
        Peak = std::max(Peak, entry);
    }
}

void SIM_PollsManager::CalculateVoteRate()
{
    const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->Voters;
    if (voters.empty())
    {
        VoteRate = 0.0f;
        return;
    }
    const auto supporters = std::count_if(voters.begin(), voters.end(),
                                          [](const SIM_Voter* voter) { return voter->WillVoteForPlayer(); });
    VoteRate = static_cast<float>(supporters) / static_cast<float>(voters.size());
}

void SIM_PollsManager::NextTurn()
{
    CalculateVoteRate();
    std::copy_backward(History, History + kPollHistory - 1, History + kPollHistory);
    History[0] = VoteRate;
    Peak = std::max(Peak, VoteRate);
}

SIM_PollsManager* SIM_GetPollsManager()
{
    static SIM_PollsManager instance;
    return &instance;
}
