// The one background worker job of the game: starts it, tells whether it runs and collects it.
#pragma once

/*
 * SIM_ThreadManager runs at most one long job at a time on a worker thread: "New Game",
 * "Next Turn", "Load Game", "Save Game" and the update check. The turn driver and the
 * saved-game code start jobs with StartNewThread; the loading screen collects a finished
 * job with EndThread, which runs the job's end callback on the main thread. Screens ask
 * IsThreadRunning() before they start anything that touches the simulation.
 *
 * Threading: every member function is called on the main thread only. The worker never
 * touches this object; it signals completion through the loading screen's finished flag.
 * Ownership: the manager owns the Thread object of the running job.
 */

#include <string>

class Thread;

class SIM_ThreadManager
{
public:
    using JobFunc = int (*)(void*);
    using EndFunc = void (*)();
    using StopFunc = void (*)();

    SIM_ThreadManager() = default;
    ~SIM_ThreadManager();
    SIM_ThreadManager(const SIM_ThreadManager&) = delete;
    SIM_ThreadManager& operator=(const SIM_ThreadManager&) = delete;

    // Starts `job` on a new worker named `name`; `endCallback` (may be null) runs on the main
    // thread when the job is collected. Returns the thread, or null when none could be made.
    Thread* StartNewThread(JobFunc job, std::string name, EndFunc endCallback);
    bool IsThreadRunning() const { return BRunning; }
    // Collects the finished job: frees its thread and runs its end callback.
    void EndThread();
    // A job that can end early (the update check) names how to ask it to; EndThread forgets it.
    void SetStopRequest(StopFunc stop) { StopRequest = stop; }
    // Shut-down only: asks the job to stop early when it can, then waits for a worker that has
    // not been collected.
    void AbandonThread();

    std::string Name;          // the running job's name, empty when idle
    bool BRunning = false;     // a job is in progress
    Thread* PThread = nullptr; // the running job's thread
    EndFunc EndCallback = nullptr;
    StopFunc StopRequest = nullptr; // the running job's early stop, or null
};

SIM_ThreadManager* SIM_GetThreadManager();
