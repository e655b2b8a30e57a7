// The application's turn road behind the simulation's notices: the turn driver's jobs on a
// real worker thread handed over to the screens on the main thread, the screens' parts rebuilt
// and released in order, the windows and pop-ups the simulation opens, the screens' script
// commands and the composed portraits' log.
#include "APP_TurnRoad.h"

#include "GEngine.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_AttackDialog.h"
#include "GUI_ElectionResults.h"
#include "GUI_FeatureManager.h"
#include "GUI_GameOver.h"
#include "GUI_LoadingScreen.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "QVElectorateFixture.h"
#include "QVSimFixture.h"
#include "QVSimOrder.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_PollsManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_Script.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_ThreadManager.h"
#include "SIM_VoterFactory.h"
#include "Thread.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
using qvtest::Concat;
using qvtest::Steps;

// The screens' parts in the order they are opened when a job ends. Both the next turn and the new
// game expect this exact run straight after the music's mood, so a part opened earlier or later
// fails both tests.
const Steps kRebuildSteps = {"GUI_TopStrip::Open", "GUI_VoterTypeCluster::Open",
                             "GUI_PolicyGroupManager::Open", "GUI_IconConnectionManager::Open"};

// Starts each test on the game screen, so that a switch to the loading screen shows as a change of
// mode.
class GameplayTest : public qvtest::TurnDriverTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the mode set below is the one the test begins with.
        TurnDriverTest::SetUp();
        GetGame()->GameMode = APP_Game::GAMEMODE_GAME;
    }
};

// Holds the worker inside the simulation's step, so the main thread can look at a job that is
// surely still running, then lets it go and checks which thread ran each step and in what order.
// The job's steps belong to the worker; the end runs inside the loading screen's Draw.
TEST_F(GameplayTest, NextTurnRunsOnTheWorkerAndHandsOverOnTheMainThread)
{
    SIM_GetSimulation()->InitialiseGlobals();
    SIM_GetSimulation()->ResortNeurons();
    SIM_GetElections()->TurnsUntilElection = 8;
    qvtest::StepRecorder recorder;
    std::promise<void> release;
    // The future stays ready once the promise is set, so a later wait on it returns at once.
    std::shared_future<void> released = release.get_future().share();
    // Both start at values the checks below reject, so the test also fails if the mood step never
    // comes.
    bool runningDuringEnd = true;
    std::string nameDuringEnd = "?";
    // Runs on whichever thread records the step: the worker for the simulation's turn, the main
    // thread for the mood. Were the simulation's turn to run on the main thread, the wait would
    // never end, because that same thread sets the promise further down.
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
    // Put back by hand, since the first request has already switched the mode; without this the
    // next check would pass even if the second request did nothing.
    GetGame()->GameMode = APP_Game::GAMEMODE_GAME;
    Gameplay->NextTurn();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    // The same thread object as before: the second request has not replaced the running job.
    EXPECT_EQ(SIM_GetThreadManager()->PThread, running);
    loading->CheckClick(); // not ready: nothing
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    release.set_value();

    // The recorder's lists are compared only after the job has raised its flag, so the worker's
    // list is complete by then.
    ASSERT_TRUE(qvtest::WaitForFinished(GUI_GetLoadingScreen()->BFinished));
    EXPECT_FALSE(loading->BReady);
    const std::thread::id main = std::this_thread::get_id();
    // With false the recorder gives the steps taken off the given thread, with true those taken on
    // it.
    EXPECT_EQ(recorder.On(main, false), qvtest::kTurnJobSteps);
    EXPECT_TRUE(recorder.On(main, true).empty()); // nothing of the end runs before the frame sees the flag

    // One frame does the whole hand-over: it takes the finished flag down, lets the thread go,
    // runs the end of the turn and marks the screen ready for a click.
    loading->Draw();
    EXPECT_FALSE(loading->BFinished);
    EXPECT_TRUE(loading->BReady);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
    EXPECT_EQ(SIM_GetThreadManager()->PThread, nullptr);
    // Both values were caught in the mood step, the first of the end, so the thread was already
    // gone and its name cleared before any screen was rebuilt.
    EXPECT_FALSE(runningDuringEnd);
    EXPECT_EQ(nameDuringEnd, "");
    EXPECT_EQ(recorder.On(main, true),
              Concat({{"GUI_MusicManager::UpdateMood"},
                      kRebuildSteps,
                      {"SIM_ReportManager::GenerateReport", "GUI_NextTurn::Create"}}));
    // One turn further, although NextTurn was called twice.
    EXPECT_EQ(Gameplay->CurrentTurn, 1);
    EXPECT_NE(DebugLog().find("Next Turn thread Ended OK"), std::string::npos);

    // The same click that did nothing while the job ran now leads back to the game.
    loading->CheckClick();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
}

// The same split as for a turn: the worker builds the game and the frame that sees the flag builds
// the screen. Both lists are compared whole, so an added, missing or moved step fails.
TEST_F(GameplayTest, NewGameBuildsTheGameOnTheWorkerAndTheScreenOnTheMainThread)
{
    // The expected steps depend on how many mod paths there are, so the count is taken from the
    // program and not fixed here.
    const int mods = static_cast<int>(APP_GetModSupport()->ModPaths.size());
    qvtest::StepRecorder recorder;
    // Any turn but 0 would do; it makes the reset to 0 visible at the end.
    Gameplay->CurrentTurn = 5;
    Gameplay->NewGame();
    EXPECT_EQ(SIM_GetThreadManager()->Name, "New Game");
    EXPECT_EQ(GUI_GetLoadingScreen()->PContinueFunc, &SIM_Gameplay::NewGameFunc);
    ASSERT_TRUE(qvtest::WaitForFinished(GUI_GetLoadingScreen()->BFinished));
    const std::thread::id main = std::this_thread::get_id();
    EXPECT_EQ(recorder.On(main, false),
              Concat({{"SIM_FinanceManager::Initialise", "SIM_Simulation::Initialise"},
                      qvtest::NewGameSteps(0, mods),
                      {"SIM_PartyManager::CalculateActivists", "SIM_PartyManager::BackProject",
                       "SIM_PoliticalCapital::Initialise", "SIM_ReportManager::Initialise",
                       "SIM_ElectionManager::Initialise", "SIM_Achievements::Initialise",
                       "SIM_Changelog::Clear", "SIM_Gameplay::PopulateInheritedValues",
                       "SIM_IssueManager::Release", "SIM_PortraitManager::PreCacheMinisters",
                       "SIM_CompassProgress::Clear", "SIM_CompassProgress::NextTurn"}}));

    GUI_GetLoadingScreen()->Draw();
    // The icon connections open twice: once as the last of the rebuilt parts and again after the
    // flag is set.
    EXPECT_EQ(recorder.On(main, true), Concat({{"GUI_MusicManager::UpdateMood"},
                                               kRebuildSteps,
                                               {"GUI_Flag::SetFlag", "GUI_IconConnectionManager::Open",
                                                "GUI_StartScreen::Create", "GUI_Tutorial::StartTutorial"}}));
    EXPECT_EQ(Gameplay->CurrentTurn, 0);
    EXPECT_TRUE(SIM_GetSimulation()->BInitialised);
    GUI_GetLoadingScreen()->CheckClick();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
}

// The main thread plays the renderer and holds its lock while a worker leaves the game. No screen
// may close, and no neuron may go, until the lock is free.
TEST_F(GameplayTest, LeavingAGameOnTheWorkerWaitsForTheRendererLock)
{
    qvtest::StepRecorder recorder;
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__); // a frame in progress
    std::thread worker([this] { Gameplay->Release(); });
    // Gives the worker time to run up to the lock. The names are copied before the unlock, so
    // whatever is in the copy happened while the frame was still in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Steps beforeUnlock = recorder.Names();
    // Has to come before the join: the worker waits for this lock, and joining first would leave
    // both threads waiting for each other.
    GEngine::GetEngine()->UnlockRenderer();
    worker.join();
    EXPECT_EQ(std::count(beforeUnlock.begin(), beforeUnlock.end(), "GUI_ElectionResults::Close"), 0);
    // The screen closes before the simulation goes: icons write to their neurons as they die.
    EXPECT_EQ(std::count(beforeUnlock.begin(), beforeUnlock.end(), "SIM_Simulation::Release"), 0);
    // The full order once the lock is free: the screens' parts close, then the simulation is
    // released, and the reports go last.
    EXPECT_EQ(recorder.Names(), Concat({{"GUI_ElectionResults::Close", "GUI_PolicyGroupManager::Close",
                                         "GUI_VoterTypeCluster::Close", "GUI_IconConnectionManager::Close",
                                         "GUI_TopStrip::Close", "SIM_Simulation::Release"},
                                        qvtest::kReleaseSteps,
                                        {"SIM_ReportManager::Release"}}));
}

// What the simulation's notices open: the plot report and the game-over window with the
// attack's texts, the election count waiting for its start, a pop-up per achievement.
class TurnRoadWindowsTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Attack.Name = "Shot";
        Attack.GUIName = "Shot at the rally";
        Attack.SuccessText = "The leader was hit.";
    }
    // The windows are reached through static members that outlive a test, so they are closed here,
    // before the base fixture takes the simulation down, and the next test starts with none open.
    void TearDown() override
    {
        GUI_GameOver::Discard();
        GUI_AttackDialog::Close(0);
        GUI_AchievementUnlocked::CloseAll();
        SimTest::TearDown();
    }

    // Handed to the notices by address. As a member it outlives TearDown, which closes the windows
    // opened for it.
    SIM_Attack Attack;
};

// Name and GUIName differ in the fixture, so the title check tells which of the two the window
// shows.
TEST_F(TurnRoadWindowsTest, APlotReportShowsTheAttacksNameAndSuccess)
{
    SIM_GetNotices()->ShowPlotReport(&Attack);
    ASSERT_NE(GUI_AttackDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_AttackDialog::PTheWindow->Title, Attack.GUIName);
    EXPECT_EQ(GUI_AttackDialog::PTheWindow->Text, Attack.SuccessText);
    EXPECT_FALSE(SIM_GetNotices()->IsGameOver());
}

// The end of the game follows the window: false before it opens, true while it stands, false again
// once it is discarded.
TEST_F(TurnRoadWindowsTest, AGameOverWindowIsTitledByItsAttackAndEndsTheGame)
{
    EXPECT_FALSE(SIM_GetNotices()->IsGameOver());
    SIM_GetNotices()->ShowGameOver(&Attack);
    ASSERT_NE(GUI_GameOver::PTheWindow, nullptr);
    EXPECT_EQ(GUI_GameOver::PTheWindow->Title, "Shot at the rally");
    EXPECT_TRUE(SIM_GetNotices()->IsGameOver());
    GUI_GameOver::Discard();
    EXPECT_FALSE(SIM_GetNotices()->IsGameOver());
}

TEST_F(TurnRoadWindowsTest, EveryAchievementOpensItsOwnPopUpInOrder)
{
    SIM_Achievement first, second;
    first.Name = "anytime";
    second.Name = "survivor";
    SIM_GetNotices()->ShowAchievement(&first);
    SIM_GetNotices()->ShowAchievement(&second);
    std::vector<std::string> names;
    for (const GUI_AchievementUnlocked* popup : GUI_AchievementUnlocked::ActiveWindows)
        names.push_back(popup->PAchievement->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"anytime", "survivor"}));
    // Close is told which pop-up to shut by the window's own address passed as a number. Closing
    // the front one must leave the second alone.
    GUI_AchievementUnlocked::Close(
        reinterpret_cast<unsigned long>(GUI_AchievementUnlocked::ActiveWindows.front()));
    // Stops the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(GUI_AchievementUnlocked::ActiveWindows.size(), 1u);
    EXPECT_EQ(GUI_AchievementUnlocked::ActiveWindows.front()->PAchievement, &second);
}

TEST_F(TurnRoadWindowsTest, PreCachingLogsItsStartAndEnd)
{
    SIM_GetPortraitManager()->PreCacheMinisters();
    const std::string log = DebugLog();
    const size_t start = log.find("Pre-caching minister portraits");
    ASSERT_NE(start, std::string::npos);
    // The search begins at the start message, so an end logged before it does not count.
    EXPECT_NE(log.find("Finished pre-caching minister portraits", start), std::string::npos);
}

// The screens' script commands: features turned off and on, allowed buttons, the highlight and
// what the tutorial waits for.
TEST_F(TurnRoadWindowsTest, TutorialAndFeatureCommands)
{
    // The budget is disabled twice and enabled once, yet only polls may remain: one enable has to
    // undo every earlier disable of the same feature. The buttons keep the order in which they
    // were allowed.
    SIM_GetScript()->RunScript("DisableFeature(budget);DisableFeature(polls);DisableFeature(budget);"
                               "EnableFeature(budget);AddAllowedButton(A);AddAllowedButton(B);Highlight(A);"
                               "WaitForButton(A)");
    EXPECT_EQ(GUI_GetFeatureManager()->DisabledFeatures, std::vector<std::string>{"polls"});
    EXPECT_EQ(GUI_GetFeatureManager()->AllowedButtons, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(GUI_GetTutorialHighlighter()->HighlightedName, "A");
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "A");

    // WaitFor comes after QuitTutorial, so the new wait for Slider must survive the quit. Between
    // them the first two commands empty both feature lists and the highlight.
    SIM_GetScript()->RunScript("ClearAllowedButtons;QuitTutorial;WaitFor(Slider)");
    EXPECT_TRUE(GUI_GetFeatureManager()->AllowedButtons.empty());
    EXPECT_TRUE(GUI_GetFeatureManager()->DisabledFeatures.empty());
    EXPECT_EQ(GUI_GetTutorialHighlighter()->HighlightedName, "");
    EXPECT_EQ(GUI_GetTutorial()->PendingNotificationName, "Slider");
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TurnRoadWindowsTest, AFailedJobGoesBackToTheScreenItLeft)
{
    GetGame()->GameMode = APP_Game::GAMEMODE_LOADGAME;
    // The call returns the mode it left, and the caller must keep it to find the way back.
    const int before = SIM_GetNotices()->ShowLoadingScreen();
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    SIM_GetNotices()->ReturnToScreen(before, false);
    // The load-game screen is used because a return to a fixed screen, such as the game, would
    // then fail.
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADGAME);
}

class ElectionWindowTest : public qvtest::ElectorateTest
{
protected:
    SIM_ElectionManager* Elections = SIM_GetElections();
};

// The term's counting is the election manager's (sim/SIM_ElectionManager_test); here, what
// the results window it opens does to the tally.
TEST_F(ElectionWindowTest, TheResultsWindowAnElectionOpensResetsTheTallyForItsCount)
{
    Elections->Initialise();
    for (int turn = 0; turn < 15; ++turn)
        Elections->NextTurn();
    // Set to done beforehand, so a state of counting afterwards can only come from the election
    // that follows.
    SIM_GetElectionResults()->CountState = SIM_ElectionResults::COUNT_DONE;
    Elections->ProcessElection();
    ASSERT_NE(GUI_ElectionResults::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetElectionResults()->CountState, SIM_ElectionResults::COUNT_COUNTING);
    EXPECT_EQ(SIM_GetElectionResults()->NextVoter, 0);
    // Closed within the test, as this fixture has no teardown of its own that would do it.
    GUI_ElectionResults::Close(0);
    EXPECT_EQ(GUI_ElectionResults::PTheWindow, nullptr);
}
} // namespace
