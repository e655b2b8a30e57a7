// A political party: its members, its activists and their ten-turn histories.
#include "SIM_Party.h"

#include "GRandom.h"
#include "SIM_Neuron.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"

#include <algorithm>

namespace
{
// Keeps the member list of a party and turns it into counts, shares and short histories. NextTurn
// sets the member share and the growth status, recounts the activists and only then shifts the
// histories, since the newest entry takes the count just made. Every activist count ends in
// CalculateActivism, which scales it by the electorate, so the voter manager's count must be above
// zero. After a load the activists come back from the newest history entry instead of a recount.
constexpr float kHistoryLow = 0.9f; // an invented past lies within 10% of the present
constexpr float kHistoryHigh = 1.1f;

float Electorate()
{
    return static_cast<float>(SIM_GetVoterManager()->NumVoters);
}
} // namespace

SIM_Party::SIM_Party() : PMembership(new SIM_Neuron)
{
    // Joins up to the pool size then never reallocate the list.
    Members.reserve(static_cast<std::size_t>(kVoterPoolSize));
}

SIM_Party::~SIM_Party()
{
    delete PMembership;
}

void SIM_Party::AddVoter(SIM_Voter* voter)
{
    // Duplicates are not checked: a voter added twice counts twice, though RemoveVoter drops both
    // entries.
    Members.push_back(voter);
}

void SIM_Party::RemoveVoter(SIM_Voter* voter)
{
    Members.erase(std::remove(Members.begin(), Members.end(), voter), Members.end());
}

void SIM_Party::NextTurn()
{
    const int count = static_cast<int>(Members.size());
    // 500 members among 2000 voters give 0.25.
    PMembership->Base = static_cast<float>(count) / Electorate();
    if (MembersLastTurn > count)
        Status = STATUS_SHRANK;
    else if (MembersLastTurn < count)
        Status = STATUS_GREW;
    else
        Status = STATUS_UNCHANGED;
    // Overwritten only after the comparison above, which needs last turn's count.
    MembersLastTurn = count;
    CalculateActivists();
    UpdateHistory();
}

void SIM_Party::CalculateActivists()
{
    SIM_SimulationConfig* config = SIM_GetSimConfig();
    const float happiness = config->Get("VOTER_ACTIVIST_HAPPINESS_THRESHHOLD");
    const float innateMin = config->Get("VOTER_ACTIVIST_INNATE_MIN");
    Activists = 0;
    for (const SIM_Voter* voter : Members)
    {
        // A voter at or below the innate minimum never counts, whatever the approval.
        if (voter->InnateVoteChance <= innateMin) continue;
        const float a = voter->GetApproval();
        // With a threshold of 0.75, the player's activists approve at 0.75 or more, the
        // opposition's at 0.25 or less.
        if (PartyType == PARTY_PLAYER ? a >= happiness : a <= 1.0f - happiness) ++Activists;
    }
    CalculateActivism();
}

void SIM_Party::RestoreActivists()
{
    Activists = ActivistHistory[0];
    CalculateActivism();
}

void SIM_Party::CalculateActivism()
{
    // With a multiplier of 4, 100 activists among 2000 voters give 0.2; 600 would give 1.2 and are
    // held at 1.
    Activism = std::clamp(SIM_GetSimConfig()->Get("PARTY_ACTIVIST_MULTIPLIER_EFFECT") *
                              static_cast<float>(Activists) / Electorate(),
                          0.0f, 1.0f);
}

void SIM_Party::UpdateHistory()
{
    // Runs from the oldest entry down; upwards, entry 0 would be copied into every slot.
    for (int i = kPartyHistory - 1; i > 0; --i)
    {
        MemberHistory[i] = MemberHistory[i - 1];
        ActivistHistory[i] = ActivistHistory[i - 1];
    }
    MemberHistory[0] = static_cast<int>(Members.size());
    ActivistHistory[0] = Activists;
}

void SIM_Party::BackprojectHistory()
{
    const int count = static_cast<int>(Members.size());
    MemberHistory[0] = count;
    ActivistHistory[0] = Activists;
    for (int i = 1; i < kPartyHistory; ++i)
    {
        // The product is truncated, so 5 members yield a past of 4 or 5. Members are drawn before
        // activists in each entry, and swapping them would change the numbers a game gets.
        MemberHistory[i] =
            static_cast<int>(static_cast<float>(count) * GRandom::RandReal(kHistoryLow, kHistoryHigh));
        ActivistHistory[i] =
            static_cast<int>(static_cast<float>(Activists) * GRandom::RandReal(kHistoryLow, kHistoryHigh));
    }
}
