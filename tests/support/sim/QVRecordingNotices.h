// The simulation's notices as the simulation's tests see them: every call recorded, the
// loading screen's hand-shake kept, no screen.
#pragma once

/*
 * The simulation's tests link no screen, so they install this table instead of the
 * application's turn road (support/sim/notices). It records each notice by name, in order,
 * with its argument where it has one ("SetFlag flag.dds"), and keeps what a case asks of the
 * screens afterwards: the attacks of the plot reports and game-over windows, the achievements
 * of the pop-ups, the screen commands of scripts, the composed portraits and the screen shown.
 *
 * The loading screen's part is the headless runner's (APP_RunnerNotices): the job's finished
 * and ready flags, its two callbacks and the random draws it makes as it readies itself for
 * a job, so that a game runs on the same numbers as under the screens. HandOver is the
 * loading screen's frame, Click the player's click after it.
 *
 * Threading: JobStarted, JobFinished and whatever a job notices run on the worker; the record
 * takes a lock. A case reads it on the main thread once the job is done.
 */

#include "APP_RunnerNotices.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest
{
class RecordingNotices : public APP_RunnerNotices
{
public:
    // The screen modes ShowLoadingScreen returns and ReturnToScreen takes back; a case sets
    // Screen to the one it starts from.
    enum
    {
        ScreenNone,
        ScreenGame,
        ScreenLoading,
        ScreenLoadGame,
    };

    int ShowLoadingScreen() override;
    void PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long)) override;
    void ReturnToScreen(int mode, bool transition) override;
    void EnterGameScreen() override;
    void JobStarted() override;
    void JobFinished() override;

    void OpenGameScreen() override { Record("OpenGameScreen"); }
    void CloseGameScreen() override { Record("CloseGameScreen"); }
    void ReleaseGameScreen() override { Record("ReleaseGameScreen"); }
    void OpenEffectLines() override { Record("OpenEffectLines"); }
    void RefreshEffectLines() override { Record("RefreshEffectLines"); }
    void ShowStartScreen() override { Record("ShowStartScreen"); }
    void ShowTurnReport() override { Record("ShowTurnReport"); }
    void RefreshTurnReport() override { Record("RefreshTurnReport"); }
    void SetFlag(const std::string& flag) override { Record("SetFlag " + flag); }
    void UpdateMusic() override { Record("UpdateMusic"); }
    void StartTutorial(const std::string& name) override { Record("StartTutorial " + name); }
    void ComposePortraits() override;
    bool IsPortraitComposed(const std::string& file) const override;
    void ReleasePortrait(const std::string& file) override;

    void ShowElectionResults() override { Record("ShowElectionResults"); }
    void ShowPlotReport(SIM_Attack* attack) override;
    void ShowGameOver(SIM_Attack* attack) override;
    void ShowAchievement(SIM_Achievement* achievement) override;

    void RunScreenCommand(const std::string& name, const std::string& argument) override;

    // The player's click after the loading screen's hand-over (HandOver), which goes on once
    // the job is collected.
    void Click() { Continue(); }

    // As a fresh process has it; the loading screen's messages stay read.
    void Reset();
    // The notices recorded so far, and those among them with the name (or "name argument").
    std::vector<std::string> Calls() const;
    int Count(const std::string& call) const;

    int Screen = ScreenNone;

    std::vector<SIM_Attack*> GameOvers;   // the attacks of the game-over windows
    std::vector<SIM_Attack*> PlotReports; // the attacks of the plot reports
    // The screens' script commands run: the name and the first argument.
    std::vector<std::pair<std::string, std::string>> ScreenCommands;
    std::set<std::string> Portraits; // the portrait files composed

private:
    void Record(const std::string& call);

    mutable std::mutex Lock;
    std::vector<std::string> Recorded;
};

// The one table the simulation's tests install.
RecordingNotices& Notices();
} // namespace qvtest
