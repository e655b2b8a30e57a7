// The catalogue of missions and the one in play.
#pragma once

/*
 * Every mission folder under "data/missions/" and then under each enabled mod's
 * "data/missions/" (folders and archives alike, in mod-list order) gives one mission. The
 * catalogue is filled on first need (the mission browser, or a saved game naming its mission).
 * When the mods screen changes the registry (enable, disable, uninstall, import) it marks the
 * catalogue stale; the mission browser's next opening, where no game is being set up and no
 * job runs, fills it again and clears the current mission, so a disabled mod's countries
 * leave the list. Nothing else reloads: GetByName and the load worker use what is there. The
 * current mission is set when a game starts or is loaded.
 *
 * Threading: filled on the main thread (the browser) or on the load-game worker, never both at
 * once; afterwards only read, from either thread. No lock.
 * Ownership: the catalogue owns its missions until exit; PCurrent points into it.
 */

#include "SIM_Mission.h"

#include <string>
#include <vector>

class SIM_MissionManager
{
public:
    virtual ~SIM_MissionManager();

    // The base missions, then each enabled mod's; nothing when the catalogue holds any.
    void LoadMissions();
    // One mission from each folder, from the first ".txt" file in it by file name.
    void LoadMissionsFromFolders(const std::vector<std::string>& folders);
    // The first mission of that exact name, filling the catalogue first when it is empty;
    // reports "Mission [name] not found" and gives null otherwise.
    SIM_Mission* GetByName(std::string name);
    // The registry changed: the browser's next opening reloads the catalogue.
    void MarkStale() { BStale = true; }
    // The mission browser's filling: reloads a stale catalogue (clearing PCurrent), then
    // fills an empty one. Main thread, no job running.
    void LoadForBrowser();
    // The same search, quietly: null and no report when no mission has that name (the
    // compass history may name a mission of a mod since removed).
    SIM_Mission* FindByName(const std::string& name);
    // Reports "pcurrent" for a null mission and makes it current all the same.
    void SetCurrent(SIM_Mission* mission);
    // The mission in play; reports "PCurrent" and gives null when none has been set.
    SIM_Mission* GetCurrent();

    std::vector<SIM_Mission*> Missions; // load order; owned
    SIM_Mission* PCurrent = nullptr;    // not owned
    bool BStale = false;                // the mod registry changed since the catalogue was filled
};

SIM_MissionManager* SIM_GetMissions();
