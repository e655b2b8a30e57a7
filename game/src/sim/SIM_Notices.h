// What the simulation tells the screens: the one table of its calls upward, which the
// application fills at start-up.
#pragma once

/*
 * The simulation, its records and its saved games sit below every screen and never name
 * one. Where a turn, a script, an attack, an election, an issue, an achievement, a policy's
 * cancellation, a portrait or a load asks something of the screens, it calls this table:
 * the loading screen in front of a worker job, the game screen to rebuild after a turn, a
 * window to open, the effect lines to refresh, a script command of the screens.
 *
 * The application derives its turn road from this class and installs it at start-up
 * (SIM_SetNotices). Until then, and in a program that installs nothing, the base class
 * answers: every notice is silent and no game-over window is open.
 *
 * Threading: each notice runs on the thread of its caller. The turn and load jobs call some
 * on the worker (the job's flags, a game-over window, a plot's report, the flag, the portraits,
 * the game screen's teardown inside a load); the implementation takes the renderer lock
 * around any screen work there. The table is installed on the main thread before any job.
 */

#include <string>
#include <vector>

class SIM_Achievement;
class SIM_Attack;

class SIM_Notices
{
public:
    virtual ~SIM_Notices() = default;

    // ---- The loading screen in front of a worker job (main thread) ----
    // Switches to the loading screen; returns the screen mode shown before.
    virtual int ShowLoadingScreen() { return 0; }
    // Readies the loading screen for a job and lowers its finished flag: onEnd runs when the
    // job is collected, onContinue on the player's click after it.
    virtual void PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long))
    {
        (void)onEnd;
        (void)onContinue;
    }
    // Back to a screen mode ShowLoadingScreen returned, behind a transition if asked.
    virtual void ReturnToScreen(int mode, bool transition)
    {
        (void)mode;
        (void)transition;
    }
    // Into the game screen behind a transition: the player's click after a job.
    virtual void EnterGameScreen() {}

    // The random draws the loading screen makes as it readies itself for a job: its messages
    // shuffled with rand(), then its two gears' angles (degrees) from the simulation's table.
    // Whatever stands in for the loading screen makes them too, so that a game runs on the
    // same numbers with a window and without.
    static void DrawLoadingScreenRandoms(std::vector<std::string>& messages, float& smallGear,
                                         float& bigGear);

    // ---- The job on the worker ----
    virtual void JobStarted() {}  // lowers the loading screen's ready flag
    virtual void JobFinished() {} // raises its finished flag: publishes everything the job wrote

    // ---- The game screen (SIM_Gameplay, SIM_GameState, SIM_LoadGame, SIM_Policy, SIM_IssueManager) ----
    virtual void OpenGameScreen() {}    // top strip, voter column, sectors, effect lines
    virtual void CloseGameScreen() {}   // the same parts, before a load replaces the game
    virtual void ReleaseGameScreen() {} // the game's screen and windows, while its neurons still exist
    virtual void OpenEffectLines() {}
    virtual void RefreshEffectLines() {} // a policy went: its lines go with it
    virtual void ShowStartScreen() {}    // the new game's briefing
    virtual void ShowTurnReport() {}
    virtual void RefreshTurnReport() {} // an open report lists the issues' notices
    virtual void SetFlag(const std::string& flag) { (void)flag; }
    virtual void UpdateMusic() {} // the music follows the polls
    virtual void StartTutorial(const std::string& name) { (void)name; }
    virtual void ComposePortraits() {} // the pool's minister portraits, at the end of a new game or a load
    // Whether the drawing device holds a composed portrait texture, and its release.
    virtual bool IsPortraitComposed(const std::string& file) const
    {
        (void)file;
        return false;
    }
    virtual void ReleasePortrait(const std::string& file) { (void)file; }

    // ---- Windows ----
    virtual void ShowElectionResults() {}
    virtual void ShowPlotReport(SIM_Attack* attack) { (void)attack; }
    virtual void ShowGameOver(SIM_Attack* attack) { (void)attack; }
    virtual bool IsGameOver() const { return false; } // a game-over window is open
    virtual void ShowAchievement(SIM_Achievement* achievement) { (void)achievement; }

    // ---- Script commands of the screens (sounds, the tutorial, features) ----
    // Whether a script function is one of the screens' (IsScreenCommand), and its run.
    static bool IsScreenCommand(const std::string& name);
    virtual void RunScreenCommand(const std::string& name, const std::string& argument)
    {
        (void)name;
        (void)argument;
    }
};

// The installed table, or the silent one.
SIM_Notices* SIM_GetNotices();
// Installs a table (null: the silent one again); the caller keeps it alive.
void SIM_SetNotices(SIM_Notices* notices);
