// What the simulation tells the player's records: the one table of its calls to them, which the
// records fill when the application installs them.
#pragma once

/*
 * The player's records (records/: career statistics, achievements, the political compass) sit
 * above the simulation and read it. Where the model counts something for them (a flip-flop, an
 * assassination survived, an election won, a mission beaten), unlocks an achievement (an
 * election's margins, the flip-flops) or adds the compass's entry of an election won, it calls
 * this table, at the moment and on the thread it always did. A load readies the achievements'
 * catalogue through it too.
 *
 * The records derive their answers from this class (SIM_RecordAnswers) and install them at
 * start-up (SIM_InstallRecordAnswers: the application's turn road, the headless runner, the
 * tests' support). Until then, and in a program that installs nothing, the base class answers:
 * nothing is counted and every counter reads 0.
 *
 * Threading: each call runs on the thread of its caller, the worker during a turn; the records
 * are touched only by the job that runs, as before. The table is installed on the main thread
 * before any job.
 */

#include <string>

class SIM_RecordNotices
{
public:
    virtual ~SIM_RecordNotices() = default;

    // ---- Career statistics ----
    // Adds the amount to the named counter (and saves the counters).
    virtual void ChangeStatistic(const std::string& name, float amount)
    {
        (void)name;
        (void)amount;
    }
    virtual float GetStatistic(const std::string& name) const
    {
        (void)name;
        return 0.0f;
    }
    virtual void SetMissionBeaten(const std::string& mission) { (void)mission; }

    // ---- Achievements ----
    virtual void InitialiseAchievements() {} // the catalogue and the user's unlocked ones, once
    virtual void TriggerAchievement(const std::string& name) { (void)name; } // unless unlocked

    // ---- The political compass ----
    virtual void AddCompassEntry() {} // the election just won, at today's position
};

// The installed table, or the silent one.
SIM_RecordNotices* SIM_GetRecordNotices();
// Installs a table (null: the silent one again); the caller keeps it alive.
void SIM_SetRecordNotices(SIM_RecordNotices* notices);
