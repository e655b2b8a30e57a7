// Setting up a new game of a mission as the customise screen does before its play button, without the screen.
#pragma once

/*
 * Before a new game the customise screen fills the mission options from the chosen mission:
 * the options of the mission's "options" section, difficulty and both leanings at their
 * middle, the party names (the first and the last of the shuffled "data/partynames.txt"),
 * the mission's own term length (in turns, never rounded) and its term limit, and its apathy; its play
 * button then makes the mission current. SetMission does all of that with no choice changed;
 * the screen (or the headless runner) then overwrites what the player chose, in
 * SIM_GetMissionOptions(), before SIM_Gameplay::NewGame.
 *
 * Threading: main thread, before the new-game job. The missions belong to the catalogue.
 */

#include <string>
#include <vector>

class SIM_Mission;

class SIM_MissionSetup
{
public:
    // The mission the mission browser selects first: the lowest GUID, the first loaded among
    // equals; null for an empty catalogue (which is filled first when empty).
    static SIM_Mission* FirstInBrowser();
    // The names of section "names" of the installed "data/partynames.txt", in file order,
    // shuffled with the system's rand() as the customise screen shuffles them.
    static std::vector<std::string> ShuffledPartyNames();
    // Fills the mission options for a new game of the mission and makes it current.
    static void SetMission(SIM_Mission* mission);
};
