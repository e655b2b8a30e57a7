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
 * The loading screen's part works as the loading screen does: the job's finished and ready
 * flags (finished raised by the worker with release, read with acquire), its two callbacks,
 * and the random draws it makes as it readies itself for a job (its messages shuffled with
 * rand(), its gears' angles from the simulation's table), so that a game runs on the same
 * numbers as under the screens. HandOver is the loading screen's frame, Click the player's
 * click after it.
 *
 * Threading: JobStarted, JobFinished and whatever a job notices run on the worker; the record
 * takes a lock. A case reads it on the main thread once the job is done.
 */

#include "SIM_Notices.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest
{
class RecordingNotices : public SIM_Notices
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
    bool IsGameOver() const override { return BGameOver; }
    void ShowAchievement(SIM_Achievement* achievement) override;

    void RunScreenCommand(const std::string& name, const std::string& argument) override;

    // The loading screen's frame once the job is done: collects the job and runs its end
    // callback (false while the job runs); then the player's click, which goes on once ready.
    bool HandOver();
    void Click();

    // As a fresh process has it; the loading screen's messages stay read.
    void Reset();
    // The notices recorded so far, and those among them with the name (or "name argument").
    std::vector<std::string> Calls() const;
    int Count(const std::string& call) const;

    std::atomic<bool> BFinished{false}; // the job is done; set by the worker last
    std::atomic<bool> BReady{false};    // the job is collected; a click goes on
    void (*PFinishFunc)(unsigned long) = nullptr;
    void (*PContinueFunc)(unsigned long) = nullptr;
    int Screen = ScreenNone;

    bool BGameOver = false;                     // a game-over window would be open
    std::vector<SIM_Attack*> GameOvers;         // the attacks of the game-over windows
    std::vector<SIM_Attack*> PlotReports;       // the attacks of the plot reports
    std::vector<SIM_Achievement*> Achievements; // the pop-ups opened
    // The screens' script commands run: the name and the first argument.
    std::vector<std::pair<std::string, std::string>> ScreenCommands;
    std::set<std::string> Portraits; // the portrait files composed

private:
    void Record(const std::string& call);

    mutable std::mutex Lock;
    std::vector<std::string> Recorded;
    std::vector<std::string> Messages; // the loading screen's messages, shuffled by every job
    bool BMessagesRead = false;
};

// The one table the simulation's tests install.
RecordingNotices& Notices();
} // namespace qvtest
