// The turn driver: a job that cannot start, the balance of "_winning_", the inherited values
// and a game released before exit (the jobs' hand-over to the screens: app/APP_TurnRoad_test).
#include "SIM_Gameplay.h"

#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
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

namespace
{
// Drives the turn code directly and looks at what it leaves in the shared managers. The fixture
// supplies a mission inside the work folder and a recorded current screen, and each test then
// calls one stage: starting the worker, balancing, gathering inherited values, or a whole new game
// with turns and release. Since the managers are global, teardown has to undo what a test put
// there.
class GameplayTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Mission.path = Work / "mission/mission.txt";
        Mission.flag = "flag_test.dds";
        SIM_GetMissions()->PCurrent = &Mission;
        qvtest::Notices().Screen = qvtest::RecordingNotices::ScreenGame;
    }
    void TearDown() override
    {
        // The worker is dropped before the base fixture takes down the state it could be using,
        // and the mission pointer is cleared last.
        SIM_GetThreadManager()->AbandonThread();
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    SIM_Gameplay* Gameplay = SIM_GetGameplay();
    SIM_Mission Mission;
};

TEST_F(GameplayTest, AWorkerThatCannotStartLeavesTheLoadingScreen)
{
    // A stack no system can map makes the thread's creation fail.
    Thread::SetStackSize(1000000000000000);
    Gameplay->NextTurn();
    // The stack size is a static setting of the class, so it is put back at once or later threads
    // would fail as well.
    Thread::SetStackSize(0);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetThreadManager()->PThread, nullptr);
    EXPECT_TRUE(BoxShown("Next Turn thread creation failure"));
    // The fixture started on the game screen, so a failed start has to end there again.
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenGame);
}

// One row: the expected value is the vote rate less a penalty of 0.2 times the debt ratio above
// 0.4. A ratio of 0.9 gives 0.2 * 0.5 = 0.1, so 0.6 becomes 0.5.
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
    // With this equation the effect equals its host's value, so the last check in the loop shows
    // that the balance also refreshes outgoing effects, not just the neuron.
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
    // One statistic passes both conditions; the second lacks a group and the third is inactive.
    stat("GDP", 0.6f, true, group);
    stat("_hidden", 0.5f, true, nullptr);
    stat("Unemployment", 0.3f, false, group);
    Gameplay->PopulateInheritedValues();
    EXPECT_EQ(Gameplay->InheritedValues.size(), 1u);
    EXPECT_FLOAT_EQ(Gameplay->GetInheritedValue("GDP"), 0.6f);
    // Asking for a name that was not kept yields 0, the same as a stored zero would.
    EXPECT_FLOAT_EQ(Gameplay->GetInheritedValue("_hidden"), 0.0f);
    EXPECT_FLOAT_EQ(Gameplay->GetInheritedValue("Unemployment"), 0.0f);
    SIM_Neuron::BIgnoreAll = true;
    SIM_GetSimValueManager()->Release();
    // The flag is static, so leaving it set would carry over into later tests.
    SIM_Neuron::BIgnoreAll = false;
}

TEST_F(GameplayTest, ANewGameReleasedBeforeExitLeavesNothingDangling)
{
    // Effects among the globals from the mission's overrides, and a neuron that leaves mid-game
    // with effects both ways; the process's exit then runs every pool's destructor.
    qvtest::WriteFile(
        Work / "mission/overrides/a.ini",
        "[override]\nHostName = _winning_\nTargetName = _global_socialism\nEquation = 0+(0.1*x)\n");
    // The first file makes _winning_ a host and this one makes it a target, so that global has
    // override effects in both directions. Both files must exist before the new game starts.
    qvtest::WriteFile(Work / "mission/overrides/b.ini",
                      "[override]\nHostName = _year\nTargetName = _winning_\nEquation = 0+(0.1*x)\n");
    Gameplay->MultithreadNewGame();
    SIM_Neuron* leaving = new SIM_Neuron;
    leaving->Name = "Leaving";
    SIM_GetSimulation()->AddNeuron(leaving);
    // For an input the string names the host, for an effect it names the target.
    leaving->AddInputFromString("_winning_,0+(1.0*x)");
    leaving->AddEffectFromString("_global_liberalism,0+(1.0*x)");
    leaving->AddInputFromString("_random_,0,1");
    Gameplay->MultithreadNextTurn();
    // Deleted between two turns, so the next turn has to run without touching its former effects.
    delete leaving;
    Gameplay->MultithreadNextTurn();
    SIM_GetVoterFactory();
    Gameplay->Release();
    EXPECT_TRUE(SIM_GetSimulation()->AllEffects.empty());
    EXPECT_TRUE(SIM_Neuron::All.empty());
}
} // namespace
