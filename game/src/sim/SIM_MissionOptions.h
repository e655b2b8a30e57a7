// The settings with which the game in play was started: party names, term rules, difficulty and options.
#pragma once

/*
 * The customise screen fills these before a new game (Initialise with the chosen mission, then
 * the names, term rules and sliders directly); the saved game stores and restores them; the
 * simulation reads them throughout a game: difficulty scales money and pressure, apathy and the
 * two leanings shape new voters, the term rules drive the election calendar, and the options
 * (named switches such as "COMPULSORY_VOTING") decide which events and dilemmas may happen.
 *
 * Threading: written on the main thread before the new-game worker starts, or by the load-game
 * worker behind the loading screen; read by both during play. No lock.
 */

#include <string>
#include <vector>

class SIM_Mission;

class SIM_MissionOptions
{
public:
    // A new game of the mission: no options but the mission's own, and difficulty and both
    // leanings at their middle; names, term rules and apathy wait for the customise screen.
    void Initialise(SIM_Mission* mission);
    // An option already active is not added twice.
    void AddOption(std::string option);
    bool IsOptionActive(std::string option);

    std::string PlayerPartyName;
    std::string OppositionPartyName;
    int termlimit = 0;                // terms the player may serve; -1 for no limit
    int termlength = 0;               // turns (quarters) per term
    float difficulty = 0.0f;          // 0..1, 0.5 normal
    float apathy = 0.0f;              // 0..1
    float socialism = 0.0f;           // 0..1, 0.5 neutral
    float liberalism = 0.0f;          // 0..1, 0.5 neutral
    std::vector<std::string> options; // active options, in the order added, without duplicates
};

SIM_MissionOptions* SIM_GetMissionOptions();
