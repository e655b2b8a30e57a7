// A scenario: one country with its economy, term rules, starting policies and its override and script
// folders.
#pragma once

/*
 * A mission is a folder (under "data/missions/" of the installation or of a mod, folder or
 * archive) whose one ".txt" file describes it in the ini dialect: section "config" holds the
 * country's texts, currency, economy and term rules, "policies" the starting policies with
 * their slider positions, "stats" the facts shown before play and "options" the game options a
 * new game starts with. The folder may also hold "overrides" and "scripts", which the
 * simulation applies at a new game.
 *
 * Users: the catalogue (SIM_MissionManager) loads and owns every mission; the simulation, the
 * saved game and the screens read the current one, from the worker and the main thread alike,
 * once it is loaded (it never changes afterwards).
 */

#include "GDataLocation.h"

#include <string>
#include <vector>

class SIM_Mission
{
public:
    struct SIM_MissionStat
    {
        std::string name;  // the label, shown as written
        std::string value; // the fact, shown as written
    };
    struct SIM_MissionSetting
    {
        std::string name;   // a policy
        float value = 0.0f; // its starting slider position, 0..1
        GDataPlace place;   // the mission file's line that set it
    };

    // Reads one mission file. Missing keys read as 0 or the empty text, except "wealth_mod",
    // which reads 1 so that a file without it keeps every cost and income.
    void Load(std::string path);
    // Puts the mission's starting policies in force, snapped to their slider notches, as if
    // they had long been: once every table is loaded and linked, before the overrides.
    void ApplyPolicies();
    // A money amount (millions) as shown: "$12.50 Mn", "$1.50 Bn".
    std::string GetGUIAmount(float amount);

    std::vector<SIM_MissionStat> stats;
    std::vector<SIM_MissionSetting> policies;
    std::string currency;    // put before every amount, such as "$"
    float population = 0.0f; // people represented by one simulated voter
    float economic_cycle_start = 0.0f;
    std::string path;   // the mission file as listed; its folder holds "overrides" and "scripts"
    int min_income = 0; // a voter's income range, in currency units
    int max_income = 0;
    float min_gdp = 0.0f; // GDP = min_gdp + (max_gdp - min_gdp) x the statistic "GDP"
    float max_gdp = 0.0f;
    float wealth_mod = 1.0f; // scales every policy's cost and income and adjusted spending
    float starting_debt = 0.0f;
    float apathy = 0.0f;    // the default apathy of a new game
    std::string name;       // the identifier: saved games, records, policies' allowed missions
    std::string names_file; // the country's name lists, inside the mission's archive when found there
    int term_length = 0;    // turns (quarters) per term
    int max_terms = 0;      // the default term limit; -1 for none
    std::string guiname;
    std::string description;
    std::string details_image;
    std::string flag;     // texture name of the country's flag
    std::string jobtitle; // the leader's title
    int GUID = 0;         // order in the mission browser
};
