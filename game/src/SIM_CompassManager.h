// The player's history on the political compass: where the government stood at every election won.
#pragma once

/*
 * The least the election count calls of the compass history; the file "compass.ini", the
 * dates and the cap on entries land with the player records. Changed on the main thread
 * when an election is won.
 */

#include <list>
#include <string>

struct SIM_CompassEntry
{
    float Socialism = 0.5f;
    float Liberalism = 0.5f;
    std::string Mission; // name of the mission in play
    std::string Date;
};

class SIM_CompassManager
{
public:
    SIM_CompassManager() = default;
    virtual ~SIM_CompassManager();
    SIM_CompassManager(const SIM_CompassManager&) = delete;
    SIM_CompassManager& operator=(const SIM_CompassManager&) = delete;

    // One entry for the government's present position and the mission in play.
    void AddNewEntry();

    std::list<SIM_CompassEntry*> Entries; // earliest first; owned
};

SIM_CompassManager* SIM_GetCompass();
