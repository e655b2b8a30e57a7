// This game's track on the political compass: where the government stood in every turn.
#pragma once

/*
 * One entry per turn of the game in play: the turn counter and the values of
 * "_global_socialism" and "_global_liberalism". The new-game job clears the track and takes
 * its first entry, the next-turn job appends one entry per turn once the turn counter has
 * been raised, the saved-game reader replaces the track with the stored one; the compass
 * tab of the polls screen plots it. Nothing trims it: a game of N turns holds N + 1 entries.
 *
 * Threading: written on the worker during a job and read by the screens only once the job
 * has finished, so nothing is locked.
 */

#include <cstdint>
#include <vector>

class SIM_CompassProgress
{
public:
    struct Entry
    {
        int32_t Turn = 0;
        float Socialism = 0.5f;
        float Liberalism = 0.5f;
    };

    void Clear();
    // Appends the entry of the current turn.
    void NextTurn();

    std::vector<Entry> Entries; // in the order taken
};

SIM_CompassProgress* SIM_GetCompassProgress();
