// The catalogue of missions and the one in play.
#include "SIM_MissionManager.h"

#include "APP_DataFiles.h"
#include "GDataLocation.h"
#include "GDebugEngine.h"
#include "SIM_ThreadManager.h"

#include <cstdio>

namespace
{
constexpr const char* kMissionFolders = "data/missions/*.*";
} // namespace

SIM_MissionManager::~SIM_MissionManager()
{
    for (SIM_Mission* mission : Missions)
        delete mission;
}

void SIM_MissionManager::LoadMissions()
{
    // Leaves a filled catalogue alone, so mission pointers already handed out stay valid.
    if (!Missions.empty()) return;
    LoadMissionsFromFolders(APP_FindDataFiles(kMissionFolders, true));
}

// Adds to the catalogue without clearing it or looking for duplicates. The order of the folders
// becomes the order of Missions, which decides between missions of the same name.
void SIM_MissionManager::LoadMissionsFromFolders(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
    {
        const std::vector<std::string> descriptions = APP_FindFiles(folder + "/*.txt");
        const GDataLocation where(folder); // a mod's empty folder is named by the report
        // Only reports; the check below is what skips the folder.
        G_ASSERT(!descriptions.empty(), "!filelist.Filenames.empty()");
        // A folder without a description makes no mission.
        if (descriptions.empty()) continue;
        SIM_Mission* mission = new SIM_Mission;
        mission->Load(descriptions.front());
        Missions.push_back(mission);
    }
}

void SIM_MissionManager::LoadForBrowser()
{
    // While a job runs, the old missions stay, as the worker may be reading them. BStale also
    // stays set, so a later opening tries again.
    if (BStale && !SIM_GetThreadManager()->IsThreadRunning())
    {
        // Cleared along with the missions, since it points at one of them and would be left
        // dangling.
        PCurrent = nullptr;
        for (SIM_Mission* mission : Missions)
            delete mission;
        Missions.clear();
        BStale = false;
    }
    LoadMissions();
}

// With equal names the earliest loaded wins, so a base mission comes before a mod's.
SIM_Mission* SIM_MissionManager::FindByName(const std::string& name)
{
    if (Missions.empty()) LoadMissions();
    for (SIM_Mission* mission : Missions)
        if (mission->name == name) return mission;
    return nullptr;
}

SIM_Mission* SIM_MissionManager::GetByName(std::string name)
{
    if (SIM_Mission* mission = FindByName(name)) return mission;
    char text[512];
    std::snprintf(text, sizeof(text), "Mission [%s] not found", name.c_str());
    G_ERROR(text);
    return nullptr;
}

void SIM_MissionManager::SetCurrent(SIM_Mission* mission)
{
    G_ASSERT(mission != nullptr, "pcurrent");
    PCurrent = mission;
}

SIM_Mission* SIM_MissionManager::GetCurrent()
{
    G_ASSERT(PCurrent != nullptr, "PCurrent");
    return PCurrent;
}

// Created at the first call and destroyed at exit, which is when the missions are freed.
SIM_MissionManager* SIM_GetMissions()
{
    static SIM_MissionManager instance;
    return &instance;
}
