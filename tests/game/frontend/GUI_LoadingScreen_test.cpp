// The loading screen's hand-over: callbacks and flags, and what Initialise takes of the random sequences.
#include "GUI_LoadingScreen.h"

#include "GRandom.h"
#include "PlatformUtils.h"
#include "QVLogCapture.h"
#include "SIM_ThreadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
std::vector<unsigned long> FinishCalls;
std::vector<unsigned long> ContinueCalls;
// Set from EndRan at the moment OnFinish runs, so a test can check the order of the two callbacks
// after both have returned.
bool EndRanBeforeFinish = false;
bool EndRan = false;

void OnFinish(unsigned long arg)
{
    EndRanBeforeFinish = EndRan;
    FinishCalls.push_back(arg);
}
void OnContinue(unsigned long arg)
{
    ContinueCalls.push_back(arg);
}
void OnEnd()
{
    EndRan = true;
}

class LoadingScreenTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        // Must exist before a test constructs its screen, since Messages is already filled right
        // after construction. The five entries fix the counts the tests expect.
        qvtest::WriteFile(Work / "data/strings.ini",
                          "[strings]\nCLICK_TO_CONTINUE=Click\n[loading_messages]\n"
                          "a=Counting votes\nb=Polishing podiums\nc=Printing ballots\n"
                          "d=Briefing ministers\ne=Drafting budgets\n");
        Previous = std::filesystem::current_path();
        // The working directory belongs to the whole process, so TearDown has to put the previous
        // one back for later tests.
        std::filesystem::current_path(Work.Path());
        // The callbacks are plain functions that record into globals, so results of an earlier
        // test in this process would otherwise still be here.
        FinishCalls.clear();
        ContinueCalls.clear();
        EndRan = EndRanBeforeFinish = false;
    }
    void TearDown() override { std::filesystem::current_path(Previous); }

    std::filesystem::path Previous;
};

TEST_F(LoadingScreenTest, InitialiseTakesTwoTableNumbersAndOneRandPerMessageButTheFirst)
{
    GUI_LoadingScreen screen;
    std::vector<std::string> before = screen.Messages;
    ASSERT_EQ(before.size(), 5u);
    GRandom::Init(40000, 1);
    // Read straight from the table, which leaves PrecalcIndex where Init put it; Initialise then
    // takes these same two entries.
    const float first = GRandom::PPrecalculatedUnitFloats[0];
    const float second = GRandom::PPrecalculatedUnitFloats[1];

    // The same seed is used twice: first to record five values, then to replay them. If Initialise
    // draws four, the next rand() is the fifth value, sequence[4].
    std::srand(7);
    std::vector<int> sequence;
    for (int i = 0; i < 5; ++i)
        sequence.push_back(std::rand());
    std::srand(7);
    // Raised beforehand so that the false checked below can only come from Initialise.
    screen.BReady = true;
    screen.Initialise(&OnFinish, &OnContinue);

    EXPECT_EQ(std::rand(), sequence[4]); // four draws for five messages
    EXPECT_EQ(GRandom::PrecalcIndex, 2);
    EXPECT_FLOAT_EQ(screen.SmallGearAngle, 360.0f * first);
    EXPECT_FLOAT_EQ(screen.BigGearAngle, 360.0f * second);
    std::vector<std::string> after = screen.Messages;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before); // shuffled, none lost
    EXPECT_FALSE(screen.BReady);
    EXPECT_EQ(screen.PFinishFunc, &OnFinish);
    EXPECT_EQ(screen.PContinueFunc, &OnContinue);
    EXPECT_EQ(screen.MessageIndex, 0);
    EXPECT_EQ(screen.CharactersShown, 0);
    EXPECT_EQ(screen.CharactersToShow, static_cast<int>(screen.Messages[0].size()));
}

TEST_F(LoadingScreenTest, WithoutMessagesInitialiseStillDrawsTheAngles)
{
    std::filesystem::remove(Work / "data/strings.ini");
    GUI_LoadingScreen screen;
    EXPECT_TRUE(screen.Messages.empty());
    GRandom::Init(40000, 1);
    screen.Initialise(nullptr, nullptr);
    EXPECT_EQ(GRandom::PrecalcIndex, 2);
    EXPECT_EQ(screen.CharactersToShow, 0);
}

TEST_F(LoadingScreenTest, TheFinishedFlagIsCollectedOnceAndAClickGoesOnOnlyWhenReady)
{
    GUI_LoadingScreen screen;
    screen.Initialise(&OnFinish, &OnContinue);
    // No thread is started here: the callback and the running flag are set by hand to stand for a
    // job in progress.
    SIM_GetThreadManager()->EndCallback = &OnEnd;
    SIM_GetThreadManager()->BRunning = true;

    screen.Draw(); // the job still runs
    screen.CheckClick();
    EXPECT_TRUE(FinishCalls.empty());
    EXPECT_TRUE(ContinueCalls.empty());
    EXPECT_TRUE(SIM_GetThreadManager()->IsThreadRunning());

    screen.BFinished = true;
    screen.Draw();
    // The second draw finds BFinished already cleared, so FinishCalls still holds a single entry,
    // the argument 0.
    screen.Draw();
    EXPECT_FALSE(screen.BFinished);
    EXPECT_TRUE(screen.BReady);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(FinishCalls, std::vector<unsigned long>{0});
    EXPECT_TRUE(EndRanBeforeFinish);
    const std::string log = DebugLog();
    EXPECT_LT(log.find("Thread finish detected by loading screen"), log.find("Setting loading screen ready"));

    // The click made while the job ran recorded nothing, so the one entry expected comes from this
    // click.
    screen.CheckClick();
    EXPECT_EQ(ContinueCalls, std::vector<unsigned long>{0});
    EXPECT_TRUE(screen.BReady); // until the next job clears it
}
} // namespace
