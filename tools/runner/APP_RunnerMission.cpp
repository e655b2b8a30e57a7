// The mission the runner's --mission names: by the mission's own name or by its folder's.
#include "APP_RunnerMission.h"

#include "SIM_Mission.h"

#include <algorithm>
#include <filesystem>

// Matches a typed word against the loaded missions in two full passes, and lists the same two
// names for a message. The folder name is cut from the mission's path at each call, so the search
// and the list agree on it.
std::string APP_MissionFolder(const SIM_Mission& mission)
{
    return std::filesystem::path(mission.path).parent_path().filename().string();
}

SIM_Mission* APP_FindMission(const std::vector<SIM_Mission*>& missions, const std::string& wanted)
{
    // Without this, an empty word would match a mission whose path has no folder, as its folder
    // name is empty too.
    if (wanted.empty()) return nullptr;
    const auto byName = std::find_if(missions.begin(), missions.end(),
                                     [&](const SIM_Mission* mission) { return mission->name == wanted; });
    if (byName != missions.end()) return *byName;
    const auto byFolder =
        std::find_if(missions.begin(), missions.end(),
                     [&](const SIM_Mission* mission) { return APP_MissionFolder(*mission) == wanted; });
    return byFolder != missions.end() ? *byFolder : nullptr;
}

std::string APP_ListMissions(const std::vector<SIM_Mission*>& missions)
{
    std::string list;
    for (const SIM_Mission* mission : missions)
        list += (list.empty() ? "" : ", ") + mission->name + " (" + APP_MissionFolder(*mission) + ")";
    return list;
}
