// The screens behind the simulation's notices: the loading screen, the game screen after a
// turn, the windows and the script commands of the screens.
#include "APP_TurnRoad.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_AttackDialog.h"
#include "GUI_ElectionResults.h"
#include "GUI_FeatureManager.h"
#include "GUI_Finance.h"
#include "GUI_Flag.h"
#include "GUI_GameOver.h"
#include "GUI_GameScreenAnswers.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconManager.h"
#include "GUI_KeyIndicators.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_MusicManager.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_Sounds.h"
#include "GUI_StartScreen.h"
#include "GUI_TopStrip.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowHooks.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_RecordAnswers.h"
#include "SIM_Simulation.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <string>
#include <vector>

namespace
{
constexpr float kFullGain = 1.0f; // a script's sound plays at full volume

void Trace(const char* step)
{
    SIM_Simulation::Trace(step);
}

// Screen work the worker may do (a load's teardown, a window a turn opens) holds the
// renderer lock: a recursive lock the main thread already holds during a frame.
class RendererLock
{
public:
    RendererLock() { GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__); }
    ~RendererLock() { GEngine::GetEngine()->UnlockRenderer(); }
    RendererLock(const RendererLock&) = delete;
    RendererLock& operator=(const RendererLock&) = delete;
};

// Through the application object, which deactivates the old screen and activates the new
// one (and only records the number where no screens are registered: the runner, the tests).
void SwitchGameMode(APP_Game::GAMEMODE mode)
{
    GetGame()->SetGameMode(mode);
}

void AddBitmapFolder(const std::string& folder)
{
    GEngine::GetEngine()->AddBitmapDirectories(folder);
}

void MarkMissionsStale()
{
    SIM_GetMissions()->MarkStale();
}

// ---- What the toolkit asks of the game's windows ----

void OpenPolicy(SIM_Policy* policy)
{
    GUI_PolicyDetails::Create(policy, false);
}

void ShowFinanceCharts()
{
    GUI_Finance::SetTab(GUI_Finance::kChartsTab);
}

// The policy details close through their own road, which may ask the player first.
bool CloseFullScreen(GUI_WindowBase* window)
{
    if (window != GUI_PolicyDetails::PTheWindow) return false;
    GUI_PolicyDetails::AttemptClose(0);
    return true;
}

void ShowStatisticDetails(SIM_SimValue* value)
{
    GUI_SimValueDetails::Create(value);
}
} // namespace

// ---- The loading screen in front of a worker job ----

int APP_TurnRoad::ShowLoadingScreen()
{
    const APP_Game::GAMEMODE previous = GetGame()->GameMode;
    SwitchGameMode(APP_Game::GAMEMODE_LOADINGSCREEN);
    return previous;
}

void APP_TurnRoad::PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long))
{
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    loading->Initialise(onEnd, onContinue);
    loading->BFinished.store(false, std::memory_order_release);
}

void APP_TurnRoad::ReturnToScreen(int mode, bool transition)
{
    if (transition) GUI_GetTransition()->InitiateTransition();
    SwitchGameMode(static_cast<APP_Game::GAMEMODE>(mode));
}

void APP_TurnRoad::EnterGameScreen()
{
    GUI_GetTransition()->InitiateTransition();
    SwitchGameMode(APP_Game::GAMEMODE_GAME);
}

void APP_TurnRoad::JobStarted()
{
    GUI_GetLoadingScreen()->BReady.store(false, std::memory_order_release);
}

void APP_TurnRoad::JobFinished()
{
    GUI_GetLoadingScreen()->BFinished.store(true, std::memory_order_release);
}

// ---- The game screen ----

void APP_TurnRoad::OpenGameScreen()
{
    Trace("GUI_TopStrip::Open");
    GUI_TopStrip::Open();
    Trace("GUI_VoterTypeCluster::Open");
    GUI_VoterTypeCluster::Open();
    Trace("GUI_PolicyGroupManager::Open");
    GUI_PolicyGroupManager::Open();
    Trace("GUI_IconConnectionManager::Open");
    GUI_GetIconConnectionManager()->Open();
}

void APP_TurnRoad::CloseGameScreen()
{
    RendererLock lock;
    Trace("GUI_TopStrip::Close");
    GUI_TopStrip::Close();
    Trace("GUI_PolicyGroupManager::Close");
    GUI_PolicyGroupManager::Close();
    Trace("GUI_VoterTypeCluster::Close");
    GUI_VoterTypeCluster::Close();
    Trace("GUI_IconConnectionManager::Close");
    GUI_GetIconConnectionManager()->Close();
}

void APP_TurnRoad::ReleaseGameScreen()
{
    RendererLock lock;
    if (GUI_PolicyGroupManager::PTheWindow)
    {
        Trace("GUI_PolicyGroupManager::ClearAllIcons");
        GUI_PolicyGroupManager::ClearAllIcons();
    }
    Trace("GUI_ElectionResults::Close");
    GUI_ElectionResults::Close(0);
    // The briefing's key indicators read the statistics about to go.
    GUI_StartScreen::Close();
    Trace("GUI_PolicyGroupManager::Close");
    GUI_PolicyGroupManager::Close();
    Trace("GUI_VoterTypeCluster::Close");
    GUI_VoterTypeCluster::Close();
    GAssert(GUI_GetIconManager()->All.empty(), __FILE__, __LINE__, "GUI_GetIconManager()->All.empty()");
    Trace("GUI_IconConnectionManager::Close");
    GUI_GetIconConnectionManager()->Close();
    Trace("GUI_TopStrip::Close");
    GUI_TopStrip::Close();
}

void APP_TurnRoad::OpenEffectLines()
{
    GUI_GetIconConnectionManager()->Open();
}

void APP_TurnRoad::RefreshEffectLines()
{
    GUI_GetIconConnectionManager()->RefreshTargets();
}

void APP_TurnRoad::ShowStartScreen()
{
    GUI_StartScreen::Create();
}

void APP_TurnRoad::ShowTurnReport()
{
    GUI_NextTurn::Create();
}

void APP_TurnRoad::RefreshTurnReport()
{
    GUI_NextTurn::Refresh();
}

void APP_TurnRoad::SetFlag(const std::string& flag)
{
    GUI_GetFlag()->SetFlag(flag);
}

void APP_TurnRoad::UpdateMusic()
{
    GUI_GetMusic()->UpdateMood();
}

void APP_TurnRoad::StartTutorial(const std::string& name)
{
    GUI_GetTutorial()->StartTutorial(name);
}

void APP_TurnRoad::ComposePortraits()
{
    // On the worker at the end of a new game or a load: the main thread shows only the
    // loading screen and waits at the lock, so the device and the portrait list are ours.
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GetDebug()->DebugOut("Pre-caching minister portraits");
    std::vector<std::string> names;
    if (engine->BShaderSupport) // a run without a drawing device composes nothing
    {
        GUI_MinisterPortrait composer;
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        {
            names.push_back(minister->Portrait.CachedFilename);
            if (minister->Status >= SIM_Minister::STATUS_RESIGNED) continue;
            minister->Portrait.CheckCached();
            composer.SetMinister(&minister->Portrait);
        }
    } // the temporary portrait leaves the portrait list while the lock is still held
    // Composites of earlier games that no minister of this pool names.
    if (engine->BShaderSupport) GUI_MinisterPortrait::ReleaseUnnamed(names);
    GetDebug()->DebugOut("Finished pre-caching minister portraits");
    engine->UnlockRenderer();
}

bool APP_TurnRoad::IsPortraitComposed(const std::string& file) const
{
    RendererLock lock;
    return GEngine::GetEngine()->HasTexture(file);
}

void APP_TurnRoad::ReleasePortrait(const std::string& file)
{
    GEngine::GetEngine()->ReleaseTexture(file);
}

// ---- Windows ----

void APP_TurnRoad::ShowElectionResults()
{
    GUI_ElectionResults::Create();
}

void APP_TurnRoad::ShowPlotReport(SIM_Attack* attack)
{
    RendererLock lock;
    GUI_AttackDialog::Create(attack);
}

void APP_TurnRoad::ShowGameOver(SIM_Attack* attack)
{
    RendererLock lock;
    GUI_GameOver::Create(attack);
}

bool APP_TurnRoad::IsGameOver() const
{
    return GUI_GameOver::PTheWindow != nullptr;
}

void APP_TurnRoad::ShowAchievement(SIM_Achievement* achievement)
{
    GUI_AchievementUnlocked::Create(achievement);
}

// ---- Script commands of the screens ----

void APP_TurnRoad::RunScreenCommand(const std::string& name, const std::string& argument)
{
    if (name == "PlaySound")
        GUI_GetSounds()->Play2DSound(argument, kFullGain, false, false);
    else if (name == "ClearHighlights")
        GUI_GetTutorialHighlighter()->Clear();
    else if (name == "Highlight")
        GUI_GetTutorialHighlighter()->Highlight(argument);
    else if (name == "WaitFor")
        GUI_GetTutorial()->WaitForAction(argument);
    else if (name == "WaitForButton")
        GUI_GetTutorial()->WaitForButton(argument);
    else if (name == "DisableFeature")
        GUI_GetFeatureManager()->SetFeatureEnabled(argument, false);
    else if (name == "EnableFeature")
        GUI_GetFeatureManager()->SetFeatureEnabled(argument, true);
    else if (name == "AddAllowedButton")
        GUI_GetFeatureManager()->AddAllowedButton(argument);
    else if (name == "ClearAllowedButtons")
        GUI_GetFeatureManager()->ClearAllowedButtons();
    else if (name == "QuitTutorial")
        GUI_GetTutorial()->QuitTutorial();
}

void APP_InstallTurnRoad()
{
    static APP_TurnRoad road;
    SIM_SetNotices(&road);
    SIM_InstallRecordAnswers();
    APP_ModSupport::PAddBitmapFolder = AddBitmapFolder;
    APP_ModSupport::PModImported = MarkMissionsStale;

    GUI_WindowHooks* windows = GUI_GetWindowHooks();
    windows->POpenSituation = GUI_SituationDetails::Create;
    windows->POpenPolicy = OpenPolicy;
    windows->PShowFinanceCharts = ShowFinanceCharts;
    windows->PCloseFullScreen = CloseFullScreen;
    // Open pop-ups stop their sounds and leave the window manager at shut-down; the last one
    // may ask for the main menu, which the frame's end carries out.
    APP_Game::PReleaseWindows = GUI_AchievementUnlocked::CloseAll;
    APP_Game::PAfterFrame = GUI_AchievementUnlocked::FinishQuitToMain;

    // The screens' own calls upward: the windows' to the game screen, the key indicators'
    // to the statistics' details window.
    GUI_InstallGameScreenAnswers();
    GUI_KeyIndicator::PShowDetails = ShowStatisticDetails;
}
