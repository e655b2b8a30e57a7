// The player's history on the political compass: where the government stood at every election won.
#pragma once

/*
 * One entry per election the player has won, in any game: the mission, the day (UTC) and
 * the values of "_global_socialism" and "_global_liberalism". Kept in "compass.ini" in the
 * user folder: read at the first use of SIM_GetCompass(), rewritten at every win and after
 * the compass screen clears it. The election manager adds an entry when an election is won;
 * the compass screen plots the entries. After a win the list holds at most 50 entries: the
 * first 49 wins stay for good and the 50th place always shows the latest.
 *
 * Threading: main thread only (the election results and the compass screen).
 * Ownership: the manager owns its entries.
 */

#include <list>
#include <string>

struct SIM_CompassEntry
{
    float Socialism = 0.5f;  // 1 fully socialist, 0 fully capitalist
    float Liberalism = 0.5f; // 1 fully liberal, 0 fully conservative
    std::string Mission;     // name of the mission in play
    std::string Date;        // "day-month-year", UTC, no leading zeros
};

class SIM_CompassManager
{
public:
    // Reads "compass.ini".
    SIM_CompassManager();
    virtual ~SIM_CompassManager();
    SIM_CompassManager(const SIM_CompassManager&) = delete;
    SIM_CompassManager& operator=(const SIM_CompassManager&) = delete;

    // Reads the file when the list is empty; otherwise does nothing.
    void Load();
    // Rewrites "compass.ini" from the list.
    void Save();
    // Empties the list; the file is left as it is.
    void Clear();
    // Keeps the first 49 entries.
    void PruneOldEntries();
    // One entry for the government's present position and the mission in play; saves.
    void AddNewEntry();

    std::list<SIM_CompassEntry*> Entries; // earliest first; owned
};

SIM_CompassManager* SIM_GetCompass();

// The government's present position from "_global_socialism" and "_global_liberalism", which
// the simulation defines in every game; an axis whose neuron is missing is reported and keeps
// the value passed in. Shared by the history and the per-turn track.
void SIM_GetCompassPosition(float& socialism, float& liberalism);
