// The player's party and the opposition: members, activists and their histories.
#include "SIM_PartyManager.h"

#include "SIM_MissionOptions.h"
#include "SIM_Party.h"

// Creates the two parties, passes each turn's calls on to both and frees them in Release.
// Initialise releases any earlier pair first, so it can run again for the next game. The list
// order set here, opposition first, is also the order in which BackProject makes its random draws.
void SIM_PartyManager::Initialise()
{
    Release();
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    POppositionParty = new SIM_Party;
    POppositionParty->PartyType = SIM_Party::PARTY_OPPOSITION;
    POppositionParty->GUIName = options->OppositionPartyName;
    Parties.push_back(POppositionParty);
    PPlayerParty = new SIM_Party;
    PPlayerParty->PartyType = SIM_Party::PARTY_PLAYER;
    PPlayerParty->GUIName = options->PlayerPartyName;
    Parties.push_back(PPlayerParty);
}

void SIM_PartyManager::Release()
{
    for (SIM_Party* party : Parties)
        delete party;
    Parties.clear();
    PPlayerParty = nullptr;
    POppositionParty = nullptr;
}

void SIM_PartyManager::NextTurn()
{
    for (SIM_Party* party : Parties)
        party->NextTurn();
}

void SIM_PartyManager::CalculateActivists()
{
    for (SIM_Party* party : Parties)
        party->CalculateActivists();
}

void SIM_PartyManager::RestoreActivists()
{
    for (SIM_Party* party : Parties)
        party->RestoreActivists();
}

void SIM_PartyManager::BackProject()
{
    // Scales the present activist counts, so CalculateActivists must have run before.
    for (SIM_Party* party : Parties)
        party->BackprojectHistory();
}

SIM_Party* SIM_PartyManager::GetParty(std::string name)
{
    // The match is exact, and if both parties share a name the opposition is returned.
    for (SIM_Party* party : Parties)
        if (party->GUIName == name) return party;
    return nullptr;
}

SIM_PartyManager* SIM_GetPartyManager()
{
    static SIM_PartyManager instance;
    return &instance;
}
