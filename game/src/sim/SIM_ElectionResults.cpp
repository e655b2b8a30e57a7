// The running count of an election, voter by voter, while the results screen animates it.
#include "SIM_ElectionResults.h"

#include "SIM_ElectionManager.h"
#include "SIM_RecordNotices.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"

#include <string>

namespace
{
// Polls the electorate a slice at a time, so that the tallies grow as the screen's progress rises,
// and settles the result with the last voter. The tallies also record how far the count has got,
// so Reset has to clear them before a new count. The turnout figures can be read at any point of
// the count, while the achievements depend on the final outcome.
constexpr float kLandslideShare = 0.9f;
constexpr float kDivisiveShare = 0.55f;
constexpr float kLegitimateShare = 0.5f; // of the whole electorate, stay-at-homes included
} // namespace

void SIM_ElectionResults::Reset()
{
    PlayerVotes = 0;
    OppositionVotes = 0;
    ApprovingAbstainers = 0;
    DisapprovingAbstainers = 0;
    Abstentions = 0;
    NextVoter = 0;
    CountState = COUNT_COUNTING;
    Outcome = OUTCOME_UNDECIDED;
}

// Turns progress into a number of voters and polls only the difference from those already counted.
// With 200 voters and progress 0.25 the target is 50; if 30 are counted, 20 more vote now. The
// target is rounded down, and a progress lower than before polls nobody.
void SIM_ElectionResults::CountToProgress(float progress)
{
    const std::vector<SIM_Voter*>& voters = SIM_GetVoterManager()->Voters;
    const int total = static_cast<int>(voters.size());
    const int target = static_cast<int>(static_cast<float>(total) * progress);
    const int counted = PlayerVotes + Abstentions + OppositionVotes;
    for (int n = target - counted; n >= 1; --n)
    {
        if (NextVoter >= total) return; // the count is over; later calls do nothing
        SIM_Voter* voter = voters[static_cast<std::size_t>(NextVoter)];
        voter->CastVote();
        switch (voter->LastVote)
        {
        case SIM_Voter::VOTE_PLAYER:
            ++PlayerVotes;
            break;
        case SIM_Voter::VOTE_OPPOSITION:
            ++OppositionVotes;
            break;
        // Any vote for neither side counts as staying at home, so the two abstainer tallies add up
        // to Abstentions.
        default:
            ++Abstentions;
            if (voter->GetEffectiveApproval() >= kApprovalMidpoint)
                ++ApprovingAbstainers;
            else
                ++DisapprovingAbstainers;
            break;
        }
        ++NextVoter;
        if (NextVoter == total)
        {
            CountState = COUNT_DONE;
            // A tie is a defeat.
            if (PlayerVotes > OppositionVotes)
            {
                Outcome = OUTCOME_REELECTED;
                SIM_GetElections()->OnElectionWin();
            }
            else
                Outcome = OUTCOME_LOST;
        }
    }
}

// Turnout among the government's own supporters, not its share of the vote: 300 votes and 100
// approving abstainers give 0.75.
float SIM_ElectionResults::GetPlayerTurnout() const
{
    const int base = PlayerVotes + ApprovingAbstainers;
    return base == 0 ? 0.0f : static_cast<float>(PlayerVotes) / static_cast<float>(base);
}

float SIM_ElectionResults::GetOppositionTurnout() const
{
    const int base = OppositionVotes + DisapprovingAbstainers;
    return base == 0 ? 0.0f : static_cast<float>(OppositionVotes) / static_cast<float>(base);
}

// A win means more than half of the votes cast, so "divisiveruler" covers shares above 0.5 up to
// 0.55. With 1000 voters, 540 votes against 460 earn it and "legitimateruler" too; 300 against 200
// earn neither, as 0.3 of the electorate is too little.
void SIM_ElectionResults::CheckElectionAchievements()
{
    if (Outcome != OUTCOME_REELECTED) return;
    SIM_GetRecordNotices()->TriggerAchievement("electoralsuccess");
    const int cast = PlayerVotes + OppositionVotes;
    const float share = cast == 0 ? 0.0f : static_cast<float>(PlayerVotes) / static_cast<float>(cast);
    if (share >= kLandslideShare) SIM_GetRecordNotices()->TriggerAchievement("landslide");
    const float ofElectorate =
        static_cast<float>(PlayerVotes) / static_cast<float>(SIM_GetVoterManager()->NumVoters);
    if (ofElectorate > kLegitimateShare) SIM_GetRecordNotices()->TriggerAchievement("legitimateruler");
    if (share <= kDivisiveShare) SIM_GetRecordNotices()->TriggerAchievement("divisiveruler");
}

SIM_ElectionResults* SIM_GetElectionResults()
{
    static SIM_ElectionResults instance;
    return &instance;
}
