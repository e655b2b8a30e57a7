// The turn driver: the jobs on a real worker thread handed over through the simulation's
// notices, a job that cannot start, the election count-down, the balance of "_winning_", the
// inherited values and a game released before exit (what the screens do with the hand-over:
// app/APP_TurnRoad_test).
#include "SIM_Gameplay.h"

#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
#include "QVSimOrder.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_PollsManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_ThreadManager.h"
#include "SIM_VoterFactory.h"
#include "Thread.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
using qvtest::Steps;

class GameplayTest : public qvtest::TurnDriverTest
{
protected:
    void SetUp() override
    {
        TurnDriverTest::SetUp();
        qvtest::Notices().Screen = qvtest::RecordingNotices::ScreenGame;
    }
};

TEST_F(GameplayTest, NextTurnRunsOnTheWorkerAndHandsOverThroughTheNotices)
{
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetElections()->TurnsUntilElection = 8;
    qvtest::RecordingNotices& notices = qvtest::Notices();
    qvtest::StepRecorder recorder;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool runningDuringEnd = true;
    recorder.OnStep = [&](const std::string& step)
    {
        if (step == "SIM_Simulation::NextTurn")
            released.wait(); // holds the job until the main thread has tried a second turn
        if (step == "GUI_MusicManager::UpdateMood")
            runningDuringEnd = SIM_GetThreadManager()->IsThreadRunning();
    };

    Gameplay->NextTurn();
    EXPECT_EQ(notices.Screen, qvtest::RecordingNotices::ScreenLoading);
    ASSERT_TRUE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetThreadManager()->Name, "Next Turn");
    EXPECT_EQ(notices.PFinishFunc, nullptr);
    EXPECT_EQ(notices.PContinueFunc, &SIM_Gameplay::NextTurnFunc);

    // A second request while the job runs shows the loading screen and starts nothing.
    Thread* running = SIM_GetThreadManager()->PThread;
    notices.Screen = qvtest::RecordingNotices::ScreenGame;
    Gameplay->NextTurn();
    EXPECT_EQ(notices.Screen, qvtest::RecordingNotices::ScreenLoading);
    EXPECT_EQ(SIM_GetThreadManager()->PThread, running);
    notices.Click(); // not ready: nothing
    EXPECT_EQ(notices.Screen, qvtest::RecordingNotices::ScreenLoading);
    release.set_value();

    ASSERT_TRUE(qvtest::WaitForFinished(qvtest::Notices().BFinished));
    const std::thread::id main = std::this_thread::get_id();
    EXPECT_EQ(recorder.On(main, false), qvtest::kTurnJobSteps);
    EXPECT_TRUE(recorder.On(main, true).empty()); // nothing of the end runs before the frame sees the flag
    const std::vector<std::string> beforeHandOver = notices.Calls();
    EXPECT_EQ(beforeHandOver.back(), "JobFinished"); // the job's last word

    ASSERT_TRUE(notices.HandOver());
    EXPECT_TRUE(notices.BReady);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_FALSE(runningDuringEnd); // the job is collected before its end runs
    EXPECT_EQ(recorder.On(main, true), (Steps{"GUI_MusicManager::UpdateMood",
                                              "SIM_ReportManager::GenerateReport", "GUI_NextTurn::Create"}));
    const std::vector<std::string> calls = notices.Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(beforeHandOver.size()),
                                       calls.end()),
              (std::vector<std::string>{"UpdateMusic", "OpenGameScreen", "ShowTurnReport"}));
    EXPECT_EQ(Gameplay->CurrentTurn, 1);

    notices.Click();
    EXPECT_EQ(notices.Screen, qvtest::RecordingNotices::ScreenGame);
}

TEST_F(GameplayTest, AWorkerThatCannotStartLeavesTheLoadingScreen)
{
    // A stack no system can map makes the thread's creation fail.
    Thread::SetStackSize(1000000000000000);
    Gameplay->NextTurn();
    Thread::SetStackSize(0);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetThreadManager()->PThread, nullptr);
    EXPECT_TRUE(BoxShown("Next Turn thread creation failure"));
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenGame);
}

struct BalanceCase
{
    float DebtRatio;
    float VoteRate;
    float Expected;
};

TEST_F(GameplayTest, WinningFollowsThePollsLessADebtPenalty)
{
    const BalanceCase cases[] = {
        {0.9f, 0.6f, 0.5f}, // penalty 0.1
        {2.0f, 0.6f, 0.4f}, // penalty capped at 0.2
        {1.4f, 0.5f, 0.3f}, // excess exactly 1: 0.2
        {0.3f, 0.7f, 0.7f}, // below 40%: none
        {2.0f, 0.1f, 0.0f}, // never below 0
        {0.0f, 1.0f, 1.0f},
    };
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_Neuron* winning = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_WINNING];
    SIM_NeuralEffect* effect = Link(winning, AddNeuron("Stat"), "0+(1.0*x)");
    for (const BalanceCase& c : cases)
    {
        SCOPED_TRACE(c.DebtRatio);
        SIM_GetFinanceManager()->DebtRatio = c.DebtRatio;
        SIM_GetPollsManager()->VoteRate = c.VoteRate;
        Gameplay->ProcessAutobalance();
        EXPECT_NEAR(winning->Base, c.Expected, 1e-6f);
        EXPECT_NEAR(winning->Value, c.Expected, 1e-6f);
        EXPECT_NEAR(effect->GetEffect(), c.Expected, 1e-6f);
    }
}

TEST_F(GameplayTest, AnElectionFallsDueEveryTermAndReplacesTheTurnReport)
{
    SIM_GetMissionOptions()->termlength = 4;
    SIM_GetElections()->Initialise();
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetSimulation()->ResortNeurons();
    qvtest::StepRecorder recorder;
    std::string shown;
    for (int turn = 1; turn <= 9; ++turn)
    {
        recorder.Clear();
        Gameplay->MultithreadNextTurn();
        Gameplay->PrepareNextTurnGUI();
        const Steps steps = recorder.Names();
        const bool election = steps.back() == "SIM_ElectionManager::ProcessElection";
        EXPECT_EQ(election || steps.back() == "GUI_NextTurn::Create", true);
        shown += election ? 'E' : 'r';
    }
    EXPECT_EQ(shown, "rrrErrrEr");
    EXPECT_EQ(SIM_GetElections()->TurnsUntilElection, 3);
    EXPECT_FLOAT_EQ(SIM_GetElections()->GetProgress(), 0.25f);

    // With the game-over window open neither the election nor the report opens.
    qvtest::Notices().BGameOver = true;
    SIM_GetElections()->TurnsUntilElection = 1;
    recorder.Clear();
    Gameplay->MultithreadNextTurn();
    Gameplay->PrepareNextTurnGUI();
    qvtest::Notices().BGameOver = false;
    EXPECT_EQ(recorder.Names().back(), "SIM_ReportManager::GenerateReport");
    EXPECT_TRUE(Gameplay->BElectionDue);
    SIM_GetMissionOptions()->termlength = 0;
}

TEST_F(GameplayTest, InheritedValuesKeepOnlyActiveStatisticsOfAPolicyGroup)
{
    SIM_PolicyGroup* group = reinterpret_cast<SIM_PolicyGroup*>(&Mission); // any group will do
    auto stat = [&](const char* name, float value, bool active, SIM_PolicyGroup* inGroup)
    {
        SIM_SimValue* s = new SIM_SimValue;
        s->Name = name;
        s->Value = value;
        s->BActive = active;
        s->PGroup = inGroup;
        SIM_GetSimValueManager()->Values.push_back(s);
    };
    stat("GDP", 0.6f, true, group);
    stat("_hidden", 0.5f, true, nullptr);
    stat("Unemployment", 0.3f, false, group);
    Gameplay->PopulateInheritedValues();
    EXPECT_EQ(Gameplay->InheritedValues.size(), 1u);
    EXPECT_FLOAT_EQ(Gameplay->GetInheritedValue("GDP"), 0.6f);
    EXPECT_FLOAT_EQ(Gameplay->GetInheritedValue("_hidden"), 0.0f);
    EXPECT_FLOAT_EQ(Gameplay->GetInheritedValue("Unemployment"), 0.0f);
    SIM_Neuron::BIgnoreAll = true;
    SIM_GetSimValueManager()->Release();
    SIM_Neuron::BIgnoreAll = false;
}

TEST_F(GameplayTest, ANewGameReleasedBeforeExitLeavesNothingDangling)
{
    // Effects among the globals from the mission's overrides, and a neuron that leaves mid-game
    // with effects both ways; the process's exit then runs every pool's destructor.
    qvtest::WriteFile(
        Work / "mission/overrides/a.ini",
        "[override]\nHostName = _winning_\nTargetName = _global_socialism\nEquation = 0+(0.1*x)\n");
    qvtest::WriteFile(Work / "mission/overrides/b.ini",
                      "[override]\nHostName = _year\nTargetName = _winning_\nEquation = 0+(0.1*x)\n");
    Gameplay->MultithreadNewGame();
    SIM_Neuron* leaving = new SIM_Neuron;
    leaving->Name = "Leaving";
    SIM_GetSimulation()->AddNeuron(leaving);
    leaving->AddInputFromString("_winning_,0+(1.0*x)");
    leaving->AddEffectFromString("_global_liberalism,0+(1.0*x)");
    leaving->AddInputFromString("_random_,0,1");
    Gameplay->MultithreadNextTurn();
    delete leaving;
    Gameplay->MultithreadNextTurn();
    SIM_GetVoterFactory();
    Gameplay->Release();
    EXPECT_TRUE(SIM_GetSimulation()->AllEffects.empty());
    EXPECT_TRUE(SIM_Neuron::All.empty());
}
} // namespace
