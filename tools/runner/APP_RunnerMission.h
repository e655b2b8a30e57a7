// The mission the runner's --mission names: by the mission's own name or by its folder's.
#pragma once

/*
 * A mission has two names a person may type: its "name" in the [config] section ("Calvera"),
 * which saved games, records and a policy's #Restricted list keep, and the folder that holds
 * its file ("calvera"), which the balance sweep and its plan files use. The runner takes
 * either. The mission's own name wins: a name is looked up first among every mission's name,
 * then among their folders, each in load order (the game's missions, then each enabled mod's).
 */

#include <string>
#include <vector>

class SIM_Mission;

// The name of the folder that holds the mission's file: "calvera" for
// "data/missions/calvera/calvera.txt", also inside a mod or an archive; "" without a folder.
std::string APP_MissionFolder(const SIM_Mission& mission);

// The first mission whose name is `wanted`, else the first whose folder is; null for none.
SIM_Mission* APP_FindMission(const std::vector<SIM_Mission*>& missions, const std::string& wanted);

// Every mission as "Name (folder)", comma-separated, for a message that lists the choices.
std::string APP_ListMissions(const std::vector<SIM_Mission*>& missions);
