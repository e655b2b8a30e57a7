// The simulation's tests' table of notices: records every notice and keeps the loading
// screen's hand-shake.
#include "QVRecordingNotices.h"

#include <algorithm>

namespace qvtest
{
// Hands back the mode shown before, which ReturnToScreen can later restore.
int RecordingNotices::ShowLoadingScreen()
{
    Record("ShowLoadingScreen");
    const int previous = Screen;
    Screen = ScreenLoading;
    return previous;
}

void RecordingNotices::PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long))
{
    // Recorded first, then passed to the headless runner's version, which does the loading
    // screen's real part.
    Record("PrepareLoadingScreen");
    APP_RunnerNotices::PrepareLoadingScreen(onEnd, onContinue);
}

void RecordingNotices::ReturnToScreen(int mode, bool transition)
{
    Record(transition ? "ReturnToScreen transition" : "ReturnToScreen");
    Screen = mode;
}

void RecordingNotices::EnterGameScreen()
{
    Record("EnterGameScreen");
    Screen = ScreenGame;
}

void RecordingNotices::JobStarted()
{
    Record("JobStarted");
    APP_RunnerNotices::JobStarted();
}

void RecordingNotices::JobFinished()
{
    // The entry is in the record before the base class acts, so whoever sees the effect of the
    // base call also finds the notice.
    Record("JobFinished");
    APP_RunnerNotices::JobFinished();
}

void RecordingNotices::ComposePortraits()
{
    // Adds nothing to Portraits: IsPortraitComposed answers true just for the files a case has put
    // in that set itself.
    Record("ComposePortraits");
}

bool RecordingNotices::IsPortraitComposed(const std::string& file) const
{
    std::lock_guard<std::mutex> hold(Lock);
    return Portraits.count(file) > 0;
}

void RecordingNotices::ReleasePortrait(const std::string& file)
{
    // Record takes Lock itself and the mutex is not recursive, so it must run before the lock is
    // taken here; the other way round would deadlock. The notices below keep the same order.
    Record("ReleasePortrait " + file);
    std::lock_guard<std::mutex> hold(Lock);
    Portraits.erase(file);
}

void RecordingNotices::ShowPlotReport(SIM_Attack* attack)
{
    Record("ShowPlotReport");
    std::lock_guard<std::mutex> hold(Lock);
    PlotReports.push_back(attack);
}

void RecordingNotices::ShowGameOver(SIM_Attack* attack)
{
    Record("ShowGameOver");
    std::lock_guard<std::mutex> hold(Lock);
    // Stays set until Reset.
    BGameOver = true;
    GameOvers.push_back(attack);
}

void RecordingNotices::ShowAchievement(SIM_Achievement* achievement)
{
    Record("ShowAchievement");
    std::lock_guard<std::mutex> hold(Lock);
    Achievements.push_back(achievement);
}

void RecordingNotices::RunScreenCommand(const std::string& name, const std::string& argument)
{
    // The record holds the name alone; the argument is found in ScreenCommands.
    Record("RunScreenCommand " + name);
    std::lock_guard<std::mutex> hold(Lock);
    ScreenCommands.emplace_back(name, argument);
}

void RecordingNotices::Reset()
{
    // Clears the fields directly under one lock, the base class's flags and callbacks included,
    // and leaves no entry of its own.
    std::lock_guard<std::mutex> hold(Lock);
    Recorded.clear();
    BFinished.store(false);
    BReady.store(false);
    PFinishFunc = nullptr;
    PContinueFunc = nullptr;
    Screen = ScreenNone;
    BGameOver = false;
    GameOvers.clear();
    PlotReports.clear();
    Achievements.clear();
    ScreenCommands.clear();
    Portraits.clear();
}

std::vector<std::string> RecordingNotices::Calls() const
{
    // Returns a copy made under the lock, so the caller can walk it while a worker goes on
    // recording.
    std::lock_guard<std::mutex> hold(Lock);
    return Recorded;
}

int RecordingNotices::Count(const std::string& call) const
{
    std::lock_guard<std::mutex> hold(Lock);
    // Matches whole entries: "ReturnToScreen" does not count "ReturnToScreen transition", and
    // "SetFlag" alone does not count "SetFlag flag.dds".
    return static_cast<int>(std::count(Recorded.begin(), Recorded.end(), call));
}

void RecordingNotices::Record(const std::string& call)
{
    std::lock_guard<std::mutex> hold(Lock);
    Recorded.push_back(call);
}

RecordingNotices& Notices()
{
    // Built on the first call and kept for the whole process, so its contents carry over between
    // cases until Reset.
    static RecordingNotices notices;
    return notices;
}
} // namespace qvtest
