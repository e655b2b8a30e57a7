// The player's career statistics: named counters and the missions beaten, across all games.
#include "SIM_Statistics.h"

#include "IniLoader.h"
#include "app_game.h"

#include <algorithm>

// Keeps counters and beaten missions in two lists, searched from the front by exact name. A change
// made through these methods ends in Save, which writes out both lists in full.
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
    // A repeat win changes nothing, so it skips the disk write too.
    if (std::find(MissionsBeaten.begin(), MissionsBeaten.end(), name) == MissionsBeaten.end())
    {
        MissionsBeaten.push_back(name);
        Save();
    }
}

void SIM_Statistics::Save()
{
    const std::string file = GetGame()->UserFolder + "/stats.ini";
    IniLoader stats;
    stats.SectionName = "stats";
    for (const SIM_Stat& stat : All)
        stats.AddEntry(stat.Name.c_str(), stat.Value);
    stats.SaveAsFile(file);
    // Each loader carries one section name, so the missions need their own; they are added after
    // SaveAsFile has written the counters.
    IniLoader missions;
    missions.SectionName = "missions_beaten";
    for (const std::string& mission : MissionsBeaten)
        missions.AddEntry(mission.c_str());
    missions.AddToFile(file);
}

SIM_Statistics* SIM_GetStatistics()
{
    static SIM_Statistics instance;
    return &instance;
}
