// One override file: adds, replaces or deletes one neural effect of the network built from the tables.
#pragma once

#include "GDataLocation.h"

#include <string>

/*
 * An override names an effect by its host and target neurons. With an equation it replaces
 * that effect's equation and inertia, or makes the effect when there is none; with the
 * equation "DELETE" it removes the effect. Missions, the player and mods ship them; the
 * simulation applies them once every table is read and linked (SIM_OverrideManager).
 */
class SIM_Override
{
public:
    // Reads the "override" section: HostName, TargetName, Equation, Inertia (0 when missing).
    void Load(std::string file);
    void Apply();

    std::string HostName;
    std::string Equation; // an equation text, or "DELETE"
    std::string TargetName;
    int Inertia = 0;
    // The file and the line of its "Equation" (row 0 without one), named by Apply's reports.
    GDataPlace Source;
};
