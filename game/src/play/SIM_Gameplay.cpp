// The game in play: starts a new game and each turn as a worker job, and builds the screen when it is done.
#include "SIM_Gameplay.h"

#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "SIM_Achievements.h"
#include "SIM_Changelog.h"
#include "SIM_CompassProgress.h"
#include "SIM_ElectionManager.h"
#include "SIM_FinanceManager.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Notices.h"
#include "SIM_PartyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PollsManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_ReportManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_ThreadManager.h"
#include "app_options.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{
// The hidden "_winning_" figure follows the polls, less a penalty for debt above 40% of
// GDP that grows to 0.2 at a debt ratio of 1.4.
constexpr double kDebtRatioAllowed = 0.4;
constexpr double kDebtPenaltyMax = 0.2;
constexpr int kElectionDueTurns = 1; // an election falls due when at most this many turns are left

void Trace(const char* step)
{
    SIM_Simulation::Trace(step);
}
} // namespace

SIM_Gameplay* SIM_GetGameplay()
{
    static SIM_Gameplay gameplay;
    return &gameplay;
}

void SIM_Gameplay::StartJob(int (*job)(void*), const char* name, void (*onEnd)(),
                            void (*onContinue)(unsigned long), bool releaseHeld)
{
    SIM_Notices* notices = SIM_GetNotices();
    const int previous = notices->ShowLoadingScreen();
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    if (threads->IsThreadRunning()) return;
    // The held game's strips and icons point into its simulation, which the new game's job
    // frees: they go now, as on the main menu's road, while those neurons still exist.
    if (releaseHeld && SIM_GetSimulation()->BInitialised) Release();
    notices->PrepareLoadingScreen(nullptr, onContinue);
    if (!threads->StartNewThread(job, name, onEnd))
    {
        // No job will ever raise the finished flag: leave the loading screen again.
        notices->ReturnToScreen(previous, false);
    }
}

void SIM_Gameplay::NewGame()
{
    StartJob(NewGameThread, "New Game", StaticPrepareNewGameGUI, NewGameFunc, true);
}

void SIM_Gameplay::NextTurn()
{
    StartJob(NextTurnThread, "Next Turn", StaticPrepareNextTurnGUI, NextTurnFunc);
}

int SIM_Gameplay::NewGameThread(void*)
{
    SIM_GetGameplay()->MultithreadNewGame();
    return 0;
}

int SIM_Gameplay::NextTurnThread(void*)
{
    SIM_GetGameplay()->MultithreadNextTurn();
    return 0;
}

void SIM_Gameplay::MultithreadNewGame()
{
    GetDebug()->DebugOut("Starting new game...");
    // The simulation reseeds below; this seed matters only with "OPTIONS_RANDOMSTART".
    std::srand(PlatformUtils::GetTicks());
    SIM_Notices* notices = SIM_GetNotices();
    notices->JobStarted();
    CurrentTurn = 0;

    Trace("SIM_FinanceManager::Initialise");
    SIM_GetFinanceManager()->Initialise();
    Trace("SIM_Simulation::Initialise");
    SIM_GetSimulation()->Initialise();
    Trace("SIM_PartyManager::CalculateActivists");
    SIM_GetPartyManager()->CalculateActivists();
    Trace("SIM_PartyManager::BackProject");
    SIM_GetPartyManager()->BackProject();
    Trace("SIM_PoliticalCapital::Initialise");
    SIM_GetPoliticalCapital()->Initialise();
    Trace("SIM_ReportManager::Initialise");
    SIM_GetReports()->Initialise();
    Trace("SIM_ElectionManager::Initialise");
    SIM_GetElections()->Initialise();
    Trace("SIM_Achievements::Initialise");
    SIM_GetAchievements()->Initialise();
    Trace("SIM_Changelog::Clear");
    SIM_GetChangelog()->Clear();
    Trace("SIM_Gameplay::PopulateInheritedValues");
    PopulateInheritedValues();
    Trace("SIM_IssueManager::Release");
    SIM_GetIssueManager()->Release();
    Trace("SIM_PortraitManager::PreCacheMinisters");
    SIM_GetPortraitManager()->PreCacheMinisters();
    Trace("SIM_CompassProgress::Clear");
    SIM_GetCompassProgress()->Clear();
    Trace("SIM_CompassProgress::NextTurn");
    SIM_GetCompassProgress()->NextTurn();

    // Last: publishes everything above to the main thread; nothing of the job follows.
    notices->JobFinished();
}

void SIM_Gameplay::MultithreadNextTurn()
{
    SIM_Notices* notices = SIM_GetNotices();
    notices->JobStarted();
    BElectionDue = SIM_GetElections()->TurnsUntilElection <= kElectionDueTurns;

    Trace("SIM_Simulation::NextTurn");
    SIM_GetSimulation()->NextTurn();
    Trace("SIM_PoliticalCapital::NextTurn");
    SIM_GetPoliticalCapital()->NextTurn();
    Trace("SIM_ElectionManager::NextTurn");
    SIM_GetElections()->NextTurn();
    Trace("SIM_Gameplay::ProcessAutobalance");
    ProcessAutobalance();
    Trace("SIM_Achievements::Check");
    SIM_GetAchievements()->Check();
    ++CurrentTurn;
    Trace("SIM_CompassProgress::NextTurn");
    SIM_GetCompassProgress()->NextTurn();
    // A game lost during the turn is not saved: "autosave" would offer it to play on.
    if (APP_GetOptions()->GetBool("OPTIONS_AUTOSAVE") && !notices->IsGameOver())
    {
        // Every autosaved turn goes on from the game as the save file holds it; after a
        // failed save (already reported) the game in memory goes on instead.
        Trace("SIM_SaveGame::AutoSave");
        if (SIM_GetSaveGame()->AutoSave())
        {
            Trace("SIM_LoadGame::AutoLoad");
            SIM_GetLoadGame()->AutoLoad();
        }
    }

    notices->JobFinished();
}

void SIM_Gameplay::StaticPrepareNewGameGUI()
{
    SIM_Gameplay* gameplay = SIM_GetGameplay();
    gameplay->ChooseMusic();
    gameplay->PrepareNewGameGUI();
    Trace("GUI_Tutorial::StartTutorial");
    SIM_GetNotices()->StartTutorial("Welcome");
}

void SIM_Gameplay::PrepareNewGameGUI()
{
    RebuildGUI();
    Trace("GUI_Flag::SetFlag");
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    SIM_Notices* notices = SIM_GetNotices();
    notices->SetFlag(mission ? mission->flag : std::string());
    Trace("GUI_IconConnectionManager::Open");
    notices->OpenEffectLines();
    Trace("GUI_StartScreen::Create");
    notices->ShowStartScreen();
}

void SIM_Gameplay::StaticPrepareNextTurnGUI()
{
    SIM_Gameplay* gameplay = SIM_GetGameplay();
    gameplay->ChooseMusic();
    gameplay->PrepareNextTurnGUI();
}

void SIM_Gameplay::PrepareNextTurnGUI()
{
    RebuildGUI();
    Trace("SIM_ReportManager::GenerateReport");
    SIM_GetReports()->GenerateReport();
    // The leader fell during the turn: the game-over window stays alone.
    SIM_Notices* notices = SIM_GetNotices();
    if (notices->IsGameOver()) return;
    if (BElectionDue)
    {
        Trace("SIM_ElectionManager::ProcessElection");
        SIM_GetElections()->ProcessElection();
    }
    else
    {
        Trace("GUI_NextTurn::Create");
        notices->ShowTurnReport();
    }
}

void SIM_Gameplay::NewGameFunc(unsigned long)
{
    SIM_GetNotices()->EnterGameScreen();
}

void SIM_Gameplay::NextTurnFunc(unsigned long)
{
    SIM_GetNotices()->EnterGameScreen();
}

void SIM_Gameplay::ReleaseGUI()
{
    SIM_GetGameState()->ReleaseGUI();
}

void SIM_Gameplay::RebuildGUI()
{
    SIM_GetGameState()->RebuildGUI();
}

void SIM_Gameplay::PreLoadGame()
{
    SIM_GetGameState()->PreLoadGame();
}

void SIM_Gameplay::PostLoadGame()
{
    SIM_GetGameState()->PostLoadGame();
}

void SIM_Gameplay::Release()
{
    SIM_GetGameState()->Release();
}

void SIM_Gameplay::ProcessAutobalance()
{
    const double excess =
        std::max(0.0, static_cast<double>(SIM_GetFinanceManager()->DebtRatio) - kDebtRatioAllowed);
    const double penalty = excess > 1.0 ? kDebtPenaltyMax : kDebtPenaltyMax * excess;
    const double balance = static_cast<double>(SIM_GetPollsManager()->VoteRate) - penalty;
    SIM_Neuron* winning = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_WINNING];
    if (!winning) return;
    winning->Base = static_cast<float>(std::clamp(balance, 0.0, 1.0));
    winning->CalculateValue();
    winning->UpdateOutputs();
}

void SIM_Gameplay::PopulateInheritedValues()
{
    SIM_GetGameState()->PopulateInheritedValues();
}

float SIM_Gameplay::GetInheritedValue(std::string name) const
{
    return SIM_GetGameState()->GetInheritedValue(std::move(name));
}

void SIM_Gameplay::ChooseMusic()
{
    Trace("GUI_MusicManager::UpdateMood");
    SIM_GetNotices()->UpdateMusic();
}
