// A scenario: one country with its economy, term rules, starting policies and its override and script
// folders.
#pragma once

/*
 * The least the simulation core reads of a mission; the rest of the mission file lands
 * with the mission catalogue.
 */

#include <string>

class SIM_Mission
{
public:
    // Puts the mission's starting policies in force.
    void ApplyPolicies();

    std::string path; // the mission file as listed; its folder holds "overrides" and "scripts"
    std::string name;
    std::string flag; // texture name of the country's flag
};
