// The simulation's tuning constants: float values by key from "data/simconfig.txt".
#pragma once

/*
 * Thresholds, rates, caps and ranges of the simulation's rules are data, not code: each
 * rule asks SIM_GetSimConfig()->Get("KEY") for its number from section "config" of
 * "data/simconfig.txt" (relative to the working folder, the installed resource folder;
 * mods have no copy). The file is read once per process, on the first query, and never
 * again: a changed file counts from the next start. A missing file or key reads 0.0
 * silently; keys match exactly, case included.
 *
 * Threading: no lock. The first query may come from the worker (a new game) or the main
 * thread (a screen), never both at once; afterwards the table is only read.
 * Ownership: the one instance lives until exit and owns its loader's entries.
 */

#include "IniLoader.h"

#include <string>

class SIM_SimulationConfig
{
public:
    SIM_SimulationConfig() = default;
    SIM_SimulationConfig(const SIM_SimulationConfig&) = delete;
    SIM_SimulationConfig& operator=(const SIM_SimulationConfig&) = delete;

    // The key's value; 0.0 when the key or the file is missing.
    float Get(std::string key);
    bool Has(std::string key);
    void Load();

    IniLoader Loader;     // the entries of section "config"
    bool BLoaded = false; // the file has been read (or found missing)
};

SIM_SimulationConfig* SIM_GetSimConfig();
