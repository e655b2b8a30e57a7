// The election calendar: terms counted in turns, progress, calling an election and a win.
#include "SIM_ElectionManager.h"

#include "GUI_ElectionResults.h"
#include "QVElectorateFixture.h"
#include "SIM_CompassManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class ElectionManagerTest : public qvtest::ElectorateTest
{
protected:
    SIM_ElectionManager* Elections = SIM_GetElections();
};

TEST_F(ElectionManagerTest, ATermRunsItsTurnsAndStartsAgainWhenCalled)
{
    Elections->Initialise();
    EXPECT_EQ(Elections->TermLength, 16);
    EXPECT_EQ(Elections->TermLimit, 2);
    EXPECT_EQ(Elections->TurnsUntilElection, 16);
    EXPECT_EQ(Elections->CurrentTerm, 0);
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 0.0f);
    for (int turn = 0; turn < 15; ++turn)
        Elections->NextTurn();
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 1.0f - 1.0f / 16.0f);
    EXPECT_EQ(Elections->GetTurnsSinceElection(), 15);
    SIM_GetElectionResults()->CountState = SIM_ElectionResults::COUNT_DONE;
    Elections->ProcessElection();
    // The results screen it opened has reset the tally for a count that waits for its start.
    ASSERT_NE(GUI_ElectionResults::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetElectionResults()->CountState, SIM_ElectionResults::COUNT_COUNTING);
    EXPECT_EQ(SIM_GetElectionResults()->NextVoter, 0);
    GUI_ElectionResults::Close(0);
    EXPECT_EQ(Elections->TurnsUntilElection, 16);
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 0.0f);
}

TEST_F(ElectionManagerTest, AZeroTermLengthGivesNoProgressRatherThanNaN)
{
    SIM_GetMissionOptions()->termlength = 0;
    Elections->Initialise();
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 0.0f);
}

TEST_F(ElectionManagerTest, AWinStartsANewTermAndIsRecorded)
{
    Elections->Initialise();
    Elections->NextTurn();
    SIM_Statistics* statistics = SIM_GetStatistics();
    const float wins = statistics->GetStatistic("ELECTION_WINS");
    const size_t compass = SIM_GetCompass()->Entries.size();
    Elections->OnElectionWin();
    Elections->OnElectionWin();
    EXPECT_EQ(Elections->TurnsUntilElection, 16);
    EXPECT_EQ(Elections->CurrentTerm, 2);
    EXPECT_FLOAT_EQ(statistics->GetStatistic("ELECTION_WINS"), wins + 2.0f);
    EXPECT_EQ(std::count(statistics->MissionsBeaten.begin(), statistics->MissionsBeaten.end(), "Testland"),
              1);
    ASSERT_EQ(SIM_GetCompass()->Entries.size(), compass + 2);
    EXPECT_EQ(SIM_GetCompass()->Entries.back()->Mission, "Testland");
}
} // namespace
