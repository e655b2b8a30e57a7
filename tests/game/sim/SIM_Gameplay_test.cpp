// The turn driver: the jobs on a real worker thread, the hand-over to the main thread, the
// election count-down and the balance of "_winning_".
#include "SIM_Gameplay.h"

#include "GEngine.h"
#include "GUI_GameOver.h"
#include "GUI_LoadingScreen.h"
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
using qvtest::Concat;
using qvtest::Steps;

// The test's user folder has no save folder: the autosave fails, so the game in memory goes on
// without the autoload.
const Steps kTurnJobSteps = Concat({
    {"SIM_Simulation::NextTurn"},
    qvtest::kTurnSteps,
    {"SIM_PoliticalCapital::NextTurn", "SIM_ElectionManager::NextTurn", "SIM_Gameplay::ProcessAutobalance",
     "SIM_Achievements::Check", "SIM_CompassProgress::NextTurn", "SIM_SaveGame::AutoSave"},
});

const Steps kRebuildSteps = {"GUI_TopStrip::Open", "GUI_VoterTypeCluster::Open",
                             "GUI_PolicyGroupManager::Open", "GUI_IconConnectionManager::Open"};

class GameplayTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Mission.path = Work / "mission/mission.txt";
        Mission.flag = "flag_test.dds";
        SIM_GetMissions()->PCurrent = &Mission;
        GetGame()->GameMode = APP_Game::GAMEMODE_GAME;
    }
    void TearDown() override
    {
        SIM_GetThreadManager()->AbandonThread();
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // Waits for the worker's finished flag as the loading screen's frames would.
    static bool WaitForFinished()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!GUI_GetLoadingScreen()->BFinished.load(std::memory_order_acquire))
        {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The steps recorded on one side of the hand-over.
    static Steps On(const qvtest::StepRecorder& recorder, std::thread::id thread, bool same)
    {
        Steps steps;
        for (const qvtest::TracedStep& step : recorder.All())
            if ((step.Thread == thread) == same) steps.push_back(step.Step);
        return steps;
    }

    SIM_Gameplay* Gameplay = SIM_GetGameplay();
    SIM_Mission Mission;
};

TEST_F(GameplayTest, NextTurnRunsOnTheWorkerAndHandsOverOnTheMainThread)
{
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetElections()->TurnsUntilElection = 8;
    qvtest::StepRecorder recorder;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool runningDuringEnd = true;
    std::string nameDuringEnd = "?";
    recorder.OnStep = [&](const std::string& step)
    {
        if (step == "SIM_Simulation::NextTurn")
            released.wait(); // holds the job until the main thread has tried a second turn
        if (step == "GUI_MusicManager::UpdateMood")
        {
            runningDuringEnd = SIM_GetThreadManager()->IsThreadRunning();
            nameDuringEnd = SIM_GetThreadManager()->Name;
        }
    };

    Gameplay->NextTurn();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    ASSERT_TRUE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetThreadManager()->Name, "Next Turn");
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    EXPECT_EQ(loading->PFinishFunc, nullptr);
    EXPECT_EQ(loading->PContinueFunc, &SIM_Gameplay::NextTurnFunc);

    // A second request while the job runs switches to the loading screen and starts nothing.
    Thread* running = SIM_GetThreadManager()->PThread;
    GetGame()->GameMode = APP_Game::GAMEMODE_GAME;
    Gameplay->NextTurn();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    EXPECT_EQ(SIM_GetThreadManager()->PThread, running);
    loading->CheckClick(); // not ready: nothing
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    release.set_value();

    ASSERT_TRUE(WaitForFinished());
    EXPECT_FALSE(loading->BReady);
    const std::thread::id main = std::this_thread::get_id();
    EXPECT_EQ(On(recorder, main, false), kTurnJobSteps);
    EXPECT_TRUE(On(recorder, main, true).empty()); // nothing of the end runs before the frame sees the flag

    loading->Draw();
    EXPECT_FALSE(loading->BFinished);
    EXPECT_TRUE(loading->BReady);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetThreadManager()->PThread, nullptr);
    EXPECT_FALSE(runningDuringEnd);
    EXPECT_EQ(nameDuringEnd, "");
    EXPECT_EQ(On(recorder, main, true),
              Concat({{"GUI_MusicManager::UpdateMood"},
                      kRebuildSteps,
                      {"SIM_ReportManager::GenerateReport", "GUI_NextTurn::Create"}}));
    EXPECT_EQ(Gameplay->CurrentTurn, 1);
    EXPECT_NE(DebugLog().find("Next Turn thread Ended OK"), std::string::npos);

    loading->CheckClick();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
}

TEST_F(GameplayTest, NewGameBuildsTheGameOnTheWorkerAndTheScreenOnTheMainThread)
{
    const int mods = static_cast<int>(APP_GetModSupport()->ModPaths.size());
    qvtest::StepRecorder recorder;
    Gameplay->CurrentTurn = 5;
    Gameplay->NewGame();
    EXPECT_EQ(SIM_GetThreadManager()->Name, "New Game");
    EXPECT_EQ(GUI_GetLoadingScreen()->PContinueFunc, &SIM_Gameplay::NewGameFunc);
    ASSERT_TRUE(WaitForFinished());
    const std::thread::id main = std::this_thread::get_id();
    EXPECT_EQ(On(recorder, main, false),
              Concat({{"SIM_FinanceManager::Initialise", "SIM_Simulation::Initialise"},
                      qvtest::NewGameSteps(0, mods),
                      {"SIM_PartyManager::CalculateActivists", "SIM_PartyManager::BackProject",
                       "SIM_PoliticalCapital::Initialise", "SIM_ReportManager::Initialise",
                       "SIM_ElectionManager::Initialise", "SIM_Achievements::Initialise",
                       "SIM_Changelog::Clear", "SIM_Gameplay::PopulateInheritedValues",
                       "SIM_IssueManager::Release", "SIM_PortraitManager::PreCacheMinisters",
                       "SIM_CompassProgress::Clear", "SIM_CompassProgress::NextTurn"}}));

    GUI_GetLoadingScreen()->Draw();
    EXPECT_EQ(On(recorder, main, true), Concat({{"GUI_MusicManager::UpdateMood"},
                                                kRebuildSteps,
                                                {"GUI_Flag::SetFlag", "GUI_IconConnectionManager::Open",
                                                 "GUI_StartScreen::Create", "GUI_Tutorial::StartTutorial"}}));
    EXPECT_EQ(Gameplay->CurrentTurn, 0);
    EXPECT_TRUE(SIM_GetSimulation()->BInitialised);
    GUI_GetLoadingScreen()->CheckClick();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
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
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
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
    GUI_GameOver::Create(nullptr);
    SIM_GetElections()->TurnsUntilElection = 1;
    recorder.Clear();
    Gameplay->MultithreadNextTurn();
    Gameplay->PrepareNextTurnGUI();
    GUI_GameOver::Discard();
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

TEST_F(GameplayTest, LeavingAGameOnTheWorkerWaitsForTheRendererLock)
{
    qvtest::StepRecorder recorder;
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__); // a frame in progress
    std::thread worker([this] { Gameplay->Release(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Steps beforeUnlock = recorder.Names();
    GEngine::GetEngine()->UnlockRenderer();
    worker.join();
    EXPECT_EQ(std::count(beforeUnlock.begin(), beforeUnlock.end(), "GUI_ElectionResults::Close"), 0);
    // The screen closes before the simulation goes: icons write to their neurons as they die.
    EXPECT_EQ(std::count(beforeUnlock.begin(), beforeUnlock.end(), "SIM_Simulation::Release"), 0);
    EXPECT_EQ(recorder.Names(), Concat({{"GUI_ElectionResults::Close", "GUI_PolicyGroupManager::Close",
                                         "GUI_VoterTypeCluster::Close", "GUI_IconConnectionManager::Close",
                                         "GUI_TopStrip::Close", "SIM_Simulation::Release"},
                                        qvtest::kReleaseSteps,
                                        {"SIM_ReportManager::Release"}}));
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
