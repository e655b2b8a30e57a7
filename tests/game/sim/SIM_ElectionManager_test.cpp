// The election calendar: terms counted in turns, progress, calling an election and a win.
#include "SIM_ElectionManager.h"

#include "QVElectorateFixture.h"
#include "QVRecordingNotices.h"
#include "SIM_CompassManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks the election calendar, which counts turns down to an election and starts again from the
// mission's term length. Each case calls Initialise first, since that is where the length is taken
// over. Wins are reported by hand here, with no votes counted.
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
    // Stopping one turn short leaves 1 of 16, so the progress is 15/16 = 0.9375. ProcessElection
    // is then called directly and starts the count again itself.
    for (int turn = 0; turn < 15; ++turn)
        Elections->NextTurn();
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 1.0f - 1.0f / 16.0f);
    EXPECT_EQ(Elections->GetTurnsSinceElection(), 15);
    SIM_GetElectionResults()->CountState = SIM_ElectionResults::COUNT_DONE;
    Elections->ProcessElection();
    // The results screen opens (what it does to the tally: app/APP_TurnRoad_test).
    EXPECT_EQ(qvtest::Notices().Count("ShowElectionResults"), 1);
    EXPECT_EQ(Elections->TurnsUntilElection, 16);
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 0.0f);
}

TEST_F(ElectionManagerTest, AZeroTermLengthGivesNoProgressRatherThanNaN)
{
    // Dividing the remaining turns by this length would be 0/0, which is not a number.
    SIM_GetMissionOptions()->termlength = 0;
    Elections->Initialise();
    EXPECT_FLOAT_EQ(Elections->GetProgress(), 0.0f);
}

TEST_F(ElectionManagerTest, AWinStartsANewTermAndIsRecorded)
{
    Elections->Initialise();
    // One turn moves the count off 16, so that the return to 16 shows.
    Elections->NextTurn();
    SIM_Statistics* statistics = SIM_GetStatistics();
    const float wins = statistics->GetStatistic("ELECTION_WINS");
    const size_t compass = SIM_GetCompass()->Entries.size();
    Elections->OnElectionWin();
    // A second win adds to the terms, the statistic and the compass, but the mission is listed as
    // beaten only once.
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
