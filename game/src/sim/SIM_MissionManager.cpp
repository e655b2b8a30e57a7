// The catalogue of missions and the one in play.
#include "SIM_MissionManager.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "app_modsupport.h"

#include <cstdio>

namespace
{
constexpr const char* kMissionFolders = "data/missions/*.*";
constexpr const char* kModMissionFolders = "/data/missions/*.*";
} // namespace

SIM_MissionManager::~SIM_MissionManager()
{
    for (SIM_Mission* mission : Missions)
        delete mission;
}

void SIM_MissionManager::LoadMissions()
{
    if (!Missions.empty()) return;
    LoadMissionsFromPath(kMissionFolders);
    for (const std::string& mod : APP_GetModSupport()->ModPaths)
        LoadMissionsFromPath(mod + kModMissionFolders);
}

void SIM_MissionManager::LoadMissionsFromPath(std::string pattern)
{
    GFileList folders;
    folders.BFullPath = true;
    folders.AddDirectories(pattern);
    for (const std::string& folder : folders.Files)
    {
        GFileList filelist;
        filelist.BFullPath = true;
        filelist.AddFiles(folder + "/*.txt");
        GAssert(!filelist.Files.empty(), __FILE__, __LINE__, "!filelist.Filenames.empty()");
        // A folder without a description makes no mission.
        if (filelist.Files.empty()) continue;
        SIM_Mission* mission = new SIM_Mission;
        mission->Load(filelist.Files.front());
        Missions.push_back(mission);
    }
}

SIM_Mission* SIM_MissionManager::GetByName(std::string name)
{
    if (Missions.empty()) LoadMissions();
    for (SIM_Mission* mission : Missions)
        if (mission->name == name) return mission;
    char text[512];
    std::snprintf(text, sizeof(text), "Mission [%s] not found", name.c_str());
    GError(text, __FILE__, __LINE__);
    return nullptr;
}

void SIM_MissionManager::SetCurrent(SIM_Mission* mission)
{
    GAssert(mission != nullptr, __FILE__, __LINE__, "pcurrent");
    PCurrent = mission;
}

SIM_Mission* SIM_MissionManager::GetCurrent()
{
    GAssert(PCurrent != nullptr, __FILE__, __LINE__, "PCurrent");
    return PCurrent;
}

SIM_MissionManager* SIM_GetMissions()
{
    static SIM_MissionManager instance;
    return &instance;
}
