// The headless runner's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct APP_RunnerOptions
{
    // Reads argv; false with `error` for an unknown option or a bad value. `BHelp` asks for Usage.
    bool Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();

    int Turns = 16;
    int Seed = 1;            // of the random tables, as the game's; 0 or more
    std::string Mission;     // a mission's name or folder; empty: the one the browser selects first
    std::string PlanFile;    // empty: no plan
    std::string LoadName;    // a save of the user folder, or a ".xml" file; empty: a new game
    std::string SaveName;    // saved at the end into the user folder; empty: no save
    std::string UserFolder;  // empty: a fresh temporary folder, removed at the end
    std::string PlayerParty; // empty: from "data/partynames.txt"
    std::string OppositionParty;
    int TermYears = 0;        // 0: the mission's
    int TermLimit = 0;        // 0: the mission's; -1 no limit
    float Difficulty = -1.0f; // below 0: the customise screen's default
    float Apathy = -1.0f;
    float Socialism = -1.0f;
    float Liberalism = -1.0f;
    std::vector<std::string> MissionOptions;                // added to the mission's own
    std::vector<std::pair<std::string, float>> GameOptions; // "config.txt" options, in memory only
    bool BGroups = false; // a line of every voter group's mood after each turn
    bool BHelp = false;
};
