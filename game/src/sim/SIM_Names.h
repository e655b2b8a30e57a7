// The name lists of the running mission, from which ministers and voters take their names.
#pragma once

/*
 * SIM_Names holds the male forenames, female forenames and surnames of the mission in play,
 * read from the mission's names file (an ini-style file with the sections "maleforenames",
 * "femaleforenames" and "surnames", one name per key). Ministers, focus-group voters and
 * dilemma texts draw from it with the C library's rand(), not with the simulation's random
 * tables; a new game reseeds rand() before the names are drawn, so with a fixed seed the
 * names replay with the rest of the game.
 *
 * Users: the simulation's new game and the saved-game reader call Initialise; voters keep
 * indexes into the lists (GetMaleNameIndex...) and build their names later; ministers and
 * dilemma options call GetRandomFullName.
 * Threading: initialised and drawn from on the worker during a job, read by the screens on
 * the main thread while no job runs; no lock.
 * Ownership: the one instance owns its lists. Before the first Initialise the lists are
 * empty and every draw gives an empty name or index 0.
 */

#include <string>
#include <vector>

class SIM_Names
{
public:
    // Reads the three lists from the names file of the current mission.
    void Initialise();
    void LoadNames(std::string const& file);
    // Replaces the list with the section's keys; a missing file, section or empty section
    // gives the four placeholder names, so no draw ever meets an empty list.
    void LoadNameList(std::string const& file, char const* section, std::vector<std::string>* list);

    // The surname is drawn first, then the forename: two rand() values.
    std::string GetRandomFullName(bool female);
    int GetMaleNameIndex();
    int GetFemaleNameIndex();
    int GetSurnameIndex();
    // Entry i, or the first entry when i is out of range (negative included).
    std::string GetMaleName(int i);
    std::string GetFemaleName(int i);
    std::string GetSurname(int i);
    std::string GetRandomMaleName();
    std::string GetRandomFemaleName();

    std::vector<std::string> MaleNames;   // in file order
    std::vector<std::string> FemaleNames; // in file order
    std::vector<std::string> Surnames;    // in file order
};

SIM_Names* SIM_GetNames();
