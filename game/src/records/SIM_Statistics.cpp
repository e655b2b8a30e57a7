// The player's career statistics: named counters, the missions beaten and the play-time clock.
#include "SIM_Statistics.h"

#include "GDebugEngine.h"
#include "IniLoader.h"
#include "APP_Environment.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const char* const kUserFile = "/stats.ini";
const char* const kStatsSection = "stats";
const char* const kMissionsSection = "missions_beaten";
constexpr int kFieldSize = 128; // a counter's name and value text, each up to 127 characters
constexpr float kMillisecondsPerSecond = 1000.0f;
} // namespace

SIM_Statistics::SIM_Statistics()
{
    AppTimer.StartTimer();
}

void SIM_Statistics::Load()
{
    G_ASSERT(All.empty(), "All.empty()");
    if (!All.empty()) return; // a second load would list every counter twice
    const std::string file = APP_GetEnvironment()->UserFolder + kUserFile;
    IniLoader stats;
    if (stats.LoadSection(kStatsSection, file))
    {
        char name[kFieldSize];
        char value[kFieldSize];
        while (stats.GetNextLine(name, kFieldSize, value, kFieldSize))
            All.push_back({name, static_cast<float>(atof(value))});
    }
    IniLoader missions;
    if (missions.LoadSection(kMissionsSection, file))
        for (const IniEntry* entry : missions.Entries)
            MissionsBeaten.push_back(entry->key);
}

void SIM_Statistics::ChangeStatistic(std::string name, float amount)
{
    for (SIM_Stat& stat : All)
        if (stat.Name == name)
        {
            stat.Value += amount;
            Save();
            return;
        }
    All.push_back({name, amount});
    Save();
}

float SIM_Statistics::GetStatistic(std::string const& name) const
{
    for (const SIM_Stat& stat : All)
        if (stat.Name == name) return stat.Value;
    return 0.0f;
}

void SIM_Statistics::SetMissionBeaten(std::string name)
{
    if (IsMissionBeaten(name)) return;
    MissionsBeaten.push_back(name);
    Save();
}

bool SIM_Statistics::IsMissionBeaten(std::string const& name) const
{
    return std::find(MissionsBeaten.begin(), MissionsBeaten.end(), name) != MissionsBeaten.end();
}

void SIM_Statistics::Save()
{
    // Two steps: the counters replace the old file, the missions are appended to it.
    const std::string file = APP_GetEnvironment()->UserFolder + kUserFile;
    IniLoader stats;
    stats.SectionName = kStatsSection;
    for (const SIM_Stat& stat : All)
        stats.AddEntry(stat.Name.c_str(), stat.Value);
    stats.SaveAsFile(file);
    IniLoader missions;
    missions.SectionName = kMissionsSection;
    for (const std::string& mission : MissionsBeaten)
        missions.AddEntry(mission.c_str());
    missions.AddToFile(file);
}

void SIM_Statistics::PauseAppTimer(bool pause)
{
    AppTimerLock.Lock();
    if (pause)
        AppTimer.PauseTimer();
    else if (AppTimer.BPaused) // resuming a running clock would drop the time since its last update
        AppTimer.UnPauseTimer();
    AppTimerLock.Unlock();
}

float SIM_Statistics::GetAppTimeInSeconds()
{
    AppTimerLock.Lock();
    AppTimer.Update();
    const double total = AppTimer.Total;
    AppTimerLock.Unlock();
    return static_cast<float>(total) / kMillisecondsPerSecond;
}

SIM_Statistics* SIM_GetStatistics()
{
    static SIM_Statistics instance;
    return &instance;
}
