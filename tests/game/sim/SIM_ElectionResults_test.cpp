// The count of an election: voter by voter in list order, decided once, a tie lost, the
// turnouts and the achievements of a win.
#include "SIM_ElectionResults.h"

#include "GRandom.h"
#include "QVElectorateFixture.h"
#include "QVRecordingNotices.h"
#include "SIM_Achievements.h"
#include "SIM_ElectionManager.h"
#include "SIM_Statistics.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts elections over voters with known opinions and checks the totals, the outcome and what a
// win sets off. The fixture starts the calendar anew and makes voting compulsory, so the sign of a
// voter's value settles the vote. Counting goes through the shared results object: Reset opens a
// count, CountToProgress moves it on, and reaching the end decides it. The achievement case skips
// the count and writes the totals straight into that object.
class ElectionResultsTest : public qvtest::ElectorateTest
{
protected:
    void SetUp() override
    {
        ElectorateTest::SetUp();
        GRandom::Init(40000, 1);
        SIM_GetElections()->Initialise();
        SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING"); // every voter votes
    }

    // The whole pool: `forPlayer` content ones first, then unhappy ones.
    void Electorate(int forPlayer)
    {
        SIM_VoterManager* manager = SIM_GetVoterManager();
        for (int i = 0; i < kVoterPoolSize; ++i)
        {
            // Voters are added in the order they are counted, which the half-way check relies on.
            // The pool holds 2000, so Electorate(1200) gives 1200 votes for the player and 800
            // against.
            SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
            voter->Value = i < forPlayer ? 0.5f : -0.5f;
            manager->AddVoter(voter);
        }
    }

    float Wins() const { return SIM_GetStatistics()->GetStatistic("ELECTION_WINS"); }

    SIM_ElectionResults* Results = SIM_GetElectionResults();
};

TEST_F(ElectionResultsTest, TheCountAsksEveryVoterOnceAndDecidesOnce)
{
    Electorate(1200);
    // Wins are compared with the number before the count, so the case does not need the statistic
    // to start at zero.
    const float winsBefore = Wins();
    Results->Reset();
    EXPECT_EQ(Results->CountState, SIM_ElectionResults::COUNT_COUNTING);
    Results->CountToProgress(0.5f);
    // The argument is the share of the whole count to be reached and not a step to add. Asking for
    // 0.5 twice therefore stops at voter 1000 both times.
    Results->CountToProgress(0.5f);
    EXPECT_EQ(Results->PlayerVotes + Results->OppositionVotes + Results->Abstentions, 1000);
    EXPECT_EQ(Results->NextVoter, 1000);
    EXPECT_EQ(Results->PlayerVotes, 1000); // in list order: the content voters come first
    EXPECT_EQ(Results->Outcome, SIM_ElectionResults::OUTCOME_UNDECIDED);
    Results->CountToProgress(1.0f);
    EXPECT_EQ(Results->CountState, SIM_ElectionResults::COUNT_DONE);
    EXPECT_EQ(Results->PlayerVotes, 1200);
    EXPECT_EQ(Results->OppositionVotes, 800);
    EXPECT_EQ(Results->Outcome, SIM_ElectionResults::OUTCOME_REELECTED);
    Results->CountToProgress(1.0f);
    // Calls after the end, even beyond 1, must not count a voter again or report the win a second
    // time to the statistics and the election calendar.
    Results->CountToProgress(2.0f);
    EXPECT_EQ(Results->PlayerVotes + Results->OppositionVotes, kVoterPoolSize);
    EXPECT_FLOAT_EQ(Wins(), winsBefore + 1.0f);
    EXPECT_EQ(SIM_GetElections()->CurrentTerm, 1);
}

TEST_F(ElectionResultsTest, ATieIsLost)
{
    Electorate(1000);
    const float winsBefore = Wins();
    Results->Reset();
    Results->CountToProgress(1.0f);
    // With 1000 votes on each side the player needs one more to stay, so neither the wins nor the
    // term move.
    EXPECT_EQ(Results->PlayerVotes, Results->OppositionVotes);
    EXPECT_EQ(Results->Outcome, SIM_ElectionResults::OUTCOME_LOST);
    EXPECT_FLOAT_EQ(Wins(), winsBefore);
    EXPECT_EQ(SIM_GetElections()->CurrentTerm, 0);
}

TEST_F(ElectionResultsTest, StayAtHomesSplitByApproval)
{
    // SetUp made voting compulsory, and that has to go before anyone can stay at home.
    SIM_GetMissionOptions()->options.clear();
    SIM_VoterManager* manager = SIM_GetVoterManager();
    // Indifferent voters with no turnout of their own stay at home (their chance is 0).
    for (float value : {0.0f, 0.0f, -0.2f})
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        voter->Value = value;
        voter->InnateVoteChance = 0.0f;
        manager->AddVoter(voter);
    }
    manager->Voters[2]->InnateVoteChance = 0.0f;
    Results->Reset();
    Results->CountToProgress(1.0f);
    EXPECT_EQ(Results->Abstentions, Results->ApprovingAbstainers + Results->DisapprovingAbstainers);
    // A value of exactly 0 counts as approval, so the two zeros approve and the -0.2 does not.
    // With no votes cast the result is 0 to 0, which is a tie and so lost.
    EXPECT_EQ(Results->ApprovingAbstainers, 2);
    EXPECT_FLOAT_EQ(Results->GetPlayerTurnout(), 0.0f);
    EXPECT_EQ(Results->Outcome, SIM_ElectionResults::OUTCOME_LOST);

    // A separate object leaves the shared count alone. Turnout is a side's votes over its votes
    // and abstainers: 3 / (3 + 1) = 0.75. With nobody on a side it is 0 instead of 0/0.
    SIM_ElectionResults empty;
    EXPECT_FLOAT_EQ(empty.GetPlayerTurnout(), 0.0f);
    EXPECT_FLOAT_EQ(empty.GetOppositionTurnout(), 0.0f);
    empty.PlayerVotes = 3;
    empty.ApprovingAbstainers = 1;
    EXPECT_FLOAT_EQ(empty.GetPlayerTurnout(), 0.75f);
}

TEST_F(ElectionResultsTest, AWinUnlocksTheAchievementsItEarns)
{
    struct Case
    {
        int Player;
        int Opposition;
        int Outcome;
        // Listed in the order of the names array below, as the unlocked ones are collected in that
        // order.
        std::vector<std::string> Unlocked;
    };
    const Case cases[] = {
        {910, 90, SIM_ElectionResults::OUTCOME_REELECTED, {"electoralsuccess", "landslide"}},
        {550, 450, SIM_ElectionResults::OUTCOME_REELECTED, {"electoralsuccess", "divisiveruler"}},
        {1001,
         999,
         SIM_ElectionResults::OUTCOME_REELECTED,
         {"electoralsuccess", "legitimateruler", "divisiveruler"}},
        {1000, 900, SIM_ElectionResults::OUTCOME_REELECTED, {"electoralsuccess", "divisiveruler"}},
        {1300, 700, SIM_ElectionResults::OUTCOME_REELECTED, {"electoralsuccess", "legitimateruler"}},
        {950, 50, SIM_ElectionResults::OUTCOME_LOST, {}},
    };
    const char* const names[] = {"electoralsuccess", "landslide", "legitimateruler", "divisiveruler"};
    SIM_Achievements* achievements = SIM_GetAchievements();
    for (const Case& c : cases)
    {
        // The list is built anew for each row, so nothing unlocked by an earlier row carries over.
        // The recorded pop-ups are cleared at the end of the row for the same reason.
        achievements->Achievements.clear();
        for (const char* name : names)
        {
            achievements->Achievements.push_back(std::make_unique<SIM_Achievement>());
            achievements->Achievements.back()->Name = name;
        }
        Results->PlayerVotes = c.Player;
        Results->OppositionVotes = c.Opposition;
        Results->Outcome = c.Outcome;
        Results->CheckElectionAchievements();
        std::vector<std::string> unlocked;
        for (const auto& achievement : achievements->Achievements)
            if (achievement->BUnlocked) unlocked.push_back(achievement->Name);
        EXPECT_EQ(unlocked, c.Unlocked) << c.Player << " to " << c.Opposition;
        EXPECT_EQ(qvtest::Notices().Achievements.size(), c.Unlocked.size()); // one pop-up each
        qvtest::Notices().Achievements.clear();
    }
    achievements->Achievements.clear();
    Results->CheckElectionAchievements(); // achievements that do not exist are skipped
}
} // namespace
