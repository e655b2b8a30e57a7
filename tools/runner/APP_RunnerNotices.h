// The headless runner's side of the simulation's notices: the loading screen's hand-shake
// and what the player would read, with no screen.
#pragma once

/*
 * The runner draws nothing, so it fills the simulation's notices (SIM_Notices) itself. The
 * loading screen's part is kept whole: the job's finished and ready flags, its two
 * callbacks, and the draws every job makes from the random sequences when the loading
 * screen readies itself (its messages shuffled with rand(), its gears' angles from the
 * simulation's table), so that a game runs on the same numbers as with a window. A
 * game-over window and the achievement pop-ups are recorded for the runner to print; every
 * other notice is silent.
 *
 * Threading: JobStarted and JobFinished run on the worker; the flags are atomic (finished
 * is raised with release and read with acquire, as the loading screen does). The rest runs
 * on the main thread.
 *
 * The simulation's tests build their recording table on this one, so both keep the loading
 * screen's hand-shake the same way.
 */

#include "SIM_Notices.h"

#include <atomic>
#include <string>
#include <vector>

class APP_RunnerNotices : public SIM_Notices
{
public:
    void PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long)) override;
    void JobStarted() override;
    void JobFinished() override;
    void ShowGameOver(SIM_Attack* attack) override;
    bool IsGameOver() const override { return BGameOver; }
    void ShowAchievement(SIM_Achievement* achievement) override;

    // The job's end as the loading screen's frame sees it: collects the job and runs its end
    // callback (false while it runs); then the player's click.
    bool HandOver();
    void Continue();

    std::atomic<bool> BFinished{false};         // the job is done; set by the worker last
    std::atomic<bool> BReady{false};            // the job is collected; a click goes on
    bool BGameOver = false;                     // a game-over window would be open
    std::string GameOverAttack;                 // the attack that ended the game ("" when none is named)
    std::vector<SIM_Achievement*> Achievements; // pop-ups opened and not yet read

    void (*PFinishFunc)(unsigned long) = nullptr;   // the job's end callback, run at the hand-over
    void (*PContinueFunc)(unsigned long) = nullptr; // the click's callback once ready

private:
    std::vector<std::string> Messages; // the loading screen's messages, shuffled by every job
    bool BMessagesRead = false;
};
