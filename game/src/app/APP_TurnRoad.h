// The application's side of the simulation's notices: the screens a turn, a load or a save
// brings, the windows the simulation opens and the script commands of the screens.
#pragma once

/*
 * APP_TurnRoad fills the simulation's table of notices (SIM_Notices) with the screens: the
 * loading screen in front of every worker job, the game screen's parts rebuilt after a turn
 * (top strip, voter column, sectors, icons and their effect lines), the start screen, the
 * turn report, the flag, the music, the tutorial, the election results, the plot report,
 * the game-over window, the achievement pop-up and the composed minister portraits.
 *
 * APP_InstallTurnRoad installs it, with the mod registry's two hooks (a mod's texture
 * folder, an imported mod's missions), the toolkit's window hooks (GUI_WindowHooks: the
 * details a chart opens, the policy details' own close), the application object's two
 * (APP_Game::PReleaseWindows, PAfterFrame: the achievement pop-ups at shut-down and after a
 * frame), the game screen's answers to its windows (GUI_GameScreenHooks) and the key
 * indicators' road to a statistic's details. The game calls it at start-up before
 * APP_Game::InitApp (APP_StartUp), and every game test but the simulation's links it in
 * before its first case.
 *
 * Threading: each notice runs on its caller's thread. Those the worker calls (the job's
 * flags, the game-over window, the plot report, the flag, the portraits, the game screen's
 * teardown inside a load) hold the renderer lock around their screen work; the lock is
 * recursive and the main thread holds it during a frame, so they are right there as well.
 */

#include "SIM_Notices.h"

class APP_TurnRoad : public SIM_Notices
{
public:
    int ShowLoadingScreen() override;
    void PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long)) override;
    void ReturnToScreen(int mode, bool transition) override;
    void EnterGameScreen() override;
    void JobStarted() override;
    void JobFinished() override;

    void OpenGameScreen() override;
    void CloseGameScreen() override;
    void ReleaseGameScreen() override;
    void OpenEffectLines() override;
    void RefreshEffectLines() override;
    void ShowStartScreen() override;
    void ShowTurnReport() override;
    void RefreshTurnReport() override;
    void SetFlag(const std::string& flag) override;
    void UpdateMusic() override;
    void StartTutorial(const std::string& name) override;
    void ComposePortraits() override;
    bool IsPortraitComposed(const std::string& file) const override;
    void ReleasePortrait(const std::string& file) override;

    void ShowElectionResults() override;
    void ShowPlotReport(SIM_Attack* attack) override;
    void ShowGameOver(SIM_Attack* attack) override;
    bool IsGameOver() const override;
    void ShowAchievement(SIM_Achievement* achievement) override;

    void RunScreenCommand(const std::string& name, const std::string& argument) override;
};

// Installs the one APP_TurnRoad as the simulation's notices, the records' answers to the
// simulation, the mod registry's hooks, the toolkit's window hooks, the application object's
// hooks and the screens' hooks.
void APP_InstallTurnRoad();
