// The player's party and the opposition: members, activists and their histories.
#pragma once

/*
 * Two parties stand in every game: the opposition (listed first) and the player's party.
 * Initialise makes both for a new game or a load and names them from the game's settings;
 * each turn both count their members and activists. Voters join and leave them by their
 * sympathies (SIM_Voter::ConsiderPartyMembership).
 *
 * Users: the simulation (new game, turn, load, release), the turn driver (activists and
 * the invented past after a new game), the saved game, the party screen and the report.
 * Threading: the worker during a job; screens read while no job runs.
 * Ownership: the parties are owned here; voters hold plain pointers to them.
 */

#include <string>
#include <vector>

class SIM_Party;

class SIM_PartyManager
{
public:
    SIM_PartyManager() = default;
    ~SIM_PartyManager() = default;
    SIM_PartyManager(const SIM_PartyManager&) = delete;
    SIM_PartyManager& operator=(const SIM_PartyManager&) = delete;

    void Initialise();
    void Release();
    void NextTurn();
    void CalculateActivists();
    void RestoreActivists(); // after a load (SIM_Party::RestoreActivists)
    void BackProject();
    // The first party of that display name, or null.
    SIM_Party* GetParty(std::string name);

    std::vector<SIM_Party*> Parties; // the opposition first; owned
    SIM_Party* PPlayerParty = nullptr;
    SIM_Party* POppositionParty = nullptr;
};

SIM_PartyManager* SIM_GetPartyManager();
