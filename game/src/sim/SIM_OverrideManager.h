// The override files of one folder, loaded and applied while a game's network is built.
#pragma once

/*
 * Override files change single effects of the network without editing the data tables.
 * The simulation loads and applies one folder at a time, in this order: the mission's
 * "overrides", the user's overrides folder, then each enabled mod's "data/overrides"; each
 * Load replaces the previous set, so every file is applied exactly once and later folders
 * win over earlier ones for the same effect.
 *
 * Singleton through SIM_GetOverrides(); used on the worker during a new game or a load.
 * Owns its SIM_Override objects.
 */

#include <list>
#include <string>

class SIM_Override;

class SIM_OverrideManager
{
public:
    SIM_OverrideManager() = default;
    virtual ~SIM_OverrideManager();
    SIM_OverrideManager(const SIM_OverrideManager&) = delete;
    SIM_OverrideManager& operator=(const SIM_OverrideManager&) = delete;

    // Replaces the list with the files matching the folder and wildcard, in file-name order,
    // so that two files overriding one effect resolve alike on every file system.
    void Load(std::string pattern);
    void Apply();
    void Clear();

    std::list<SIM_Override*> Overrides;
};

SIM_OverrideManager* SIM_GetOverrides();
