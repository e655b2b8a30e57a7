// The player's career statistics: named counters and the missions beaten, across all games.
#pragma once

/*
 * The least the election count, the attacks and cynicism call of the career records: every
 * change rewrites "stats.ini" in the user folder; reading it at start-up lands with the
 * player records. Changed on the main thread (an election won, a flip-flop) or the worker
 * (attacks), never both at once.
 */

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
    // Adds the amount to the named counter, which starts at 0 on first use, and saves.
    void ChangeStatistic(std::string name, float amount);
    // 0 for a counter never changed.
    float GetStatistic(std::string const& name) const;
    // Records the mission once.
    void SetMissionBeaten(std::string name);
    // Writes the counters (section "stats") and the beaten missions ("missions_beaten") to
    // "stats.ini" in the user folder; a file that cannot be written is left as it was.
    void Save();

    std::vector<SIM_Stat> All;               // file order, then order of first use
    std::vector<std::string> MissionsBeaten; // file order, then order of first win
};

SIM_Statistics* SIM_GetStatistics();
