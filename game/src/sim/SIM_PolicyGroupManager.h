// The policy groups (departments): the sectors of the map and the cabinet posts.
#pragma once

/*
 * A policy group is one policy area and one cabinet post at once. The groups are read once per
 * game from "data/simulation/policygroups.csv" (the base file only: mods add no groups), before
 * the policies, statistics and situations, which find their group by name. The manager also
 * answers the cabinet-wide questions of the report and the next-turn button: the mean loyalty
 * and effectiveness of the ministers in post, angry ministers, a vacant post.
 *
 * Threading: changed on the worker during a new game, a load or a turn, and by the policy and
 * cabinet screens between turns; never both at once, so no lock.
 * Ownership: the manager owns the groups; the groups list their members without owning them.
 */

#include "SIM_PolicyGroup.h"

#include <list>
#include <string>

class SIM_PolicyGroupManager
{
public:
    virtual ~SIM_PolicyGroupManager();

    // Drops the groups of the last game and reads the table.
    void Initialise();
    void Release();

    // The first group of that exact name; otherwise logs "Failed to find policy group: [name]"
    // and returns null.
    SIM_PolicyGroup* GetGroupByName(std::string name);
    // Some post is vacant (also false when there are no groups).
    bool IsMinisterJobAvailable();
    // Some minister in post is at or below the resignation threshold of loyalty.
    bool HasAngryMinisters();
    // Means over the ministers in post; 0 when no post is filled.
    float GetCabinetEffectiveness();
    float GetCabinetLoyalty();

    std::list<SIM_PolicyGroup*> Groups; // file order; owned
};

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager();
