// Protest and extremist groups: their strength, threat and attacks.
#pragma once

/*
 * The pressure groups of a game, read from "data/simulation/pressuregroups.csv" in table
 * order: "PROTEST" rows make protest groups, "EXTREMIST" rows extremist groups, other rows
 * are skipped. Each turn, before the network is recalculated, every group updates its
 * strength and threat from the members of the previous turn; the voters reconsider their
 * memberships later in the same turn. The attacks that spend the groups' strength are
 * opened, closed and advanced with them.
 *
 * Users: the simulation (new game, load, turn, release), voters (join and leave), attacks
 * (groups by name), the intelligence screen and the report, the saved game.
 * Threading: the worker during a job; screens read while no job runs.
 * Ownership: the groups are owned here; voters hold plain pointers.
 */

#include <string>
#include <vector>

class SIM_PressureGroupBase;

class SIM_PressureGroupManager
{
public:
    SIM_PressureGroupManager() = default;
    virtual ~SIM_PressureGroupManager() = default;
    SIM_PressureGroupManager(const SIM_PressureGroupManager&) = delete;
    SIM_PressureGroupManager& operator=(const SIM_PressureGroupManager&) = delete;

    void Open();
    void Close();
    void NextTurn();
    // The first group of exactly that name, or null.
    SIM_PressureGroupBase* GetGroup(std::string const& name);

    std::vector<SIM_PressureGroupBase*> Groups; // table order; owned
};

SIM_PressureGroupManager* SIM_GetPressureGroups();
