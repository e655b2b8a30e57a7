// The player's career statistics: named counters, the missions beaten and the play-time clock.
#pragma once

/*
 * Named counters ("ELECTION_WINS", "ASSASSINATIONS_SURVIVED", "FLIPFLOPS") and the missions
 * the player has beaten outlive every game: they are kept in "stats.ini" in the user folder,
 * read once at start-up (Load, called by whoever starts the game) and rewritten at every
 * change. The election count, the attacks and the cynicism model change the counters; the
 * achievements and the policy details window read them. The play-time clock measures how
 * long the program has had the input focus in this run; it is not stored.
 *
 * Threading: the counters and missions are changed on the main thread (an election won, a
 * flip-flop) or the worker (a failed assassination) and read by the achievement check on
 * the worker; the hand-over behind the loading screen keeps those apart, so they have no
 * lock. The clock is paused and resumed by the main thread's event loop while a job may
 * read it, so it is only touched under AppTimerLock.
 */

#include "GTimer.h"
#include "Mutex.h"

#include <string>
#include <vector>

struct SIM_Stat
{
    std::string Name;
    float Value = 0.0f;
};

class SIM_Statistics
{
public:
    // Starts the play-time clock.
    SIM_Statistics();
    SIM_Statistics(const SIM_Statistics&) = delete;
    SIM_Statistics& operator=(const SIM_Statistics&) = delete;

    // Appends the counters and missions of "stats.ini"; once, before any change.
    void Load();
    // Adds the amount to the named counter, which starts at 0 on first use, and saves.
    void ChangeStatistic(std::string name, float amount);
    // 0 for a counter never changed.
    float GetStatistic(std::string const& name) const;
    // Records the mission once.
    void SetMissionBeaten(std::string name);
    bool IsMissionBeaten(std::string const& name) const;
    // Writes the counters (section "stats") and the beaten missions ("missions_beaten") to
    // "stats.ini" in the user folder; a file that cannot be written is left as it was.
    void Save();

    // True when the program loses the focus, false when it gains it again.
    void PauseAppTimer(bool pause);
    // Seconds with the focus since start-up.
    float GetAppTimeInSeconds();

    std::vector<SIM_Stat> All;               // file order, then order of first use
    GTimer AppTimer;                         // the play-time clock; only under AppTimerLock
    std::vector<std::string> MissionsBeaten; // file order, then order of first win

private:
    Mutex AppTimerLock; // taken by the event loop (pause, resume) and any reader of the clock
};

SIM_Statistics* SIM_GetStatistics();
