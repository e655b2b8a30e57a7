// A political party: its members, its activists and their ten-turn histories.
#pragma once

#include <string>
#include <vector>

class SIM_Neuron;
class SIM_Voter;

constexpr int kPartyHistory = 10; // turns of member and activist counts kept

// Voters join and leave by their sympathies; a party's activists raise the turnout of voters
// leaning its way. Owned by the party manager; voters hold a plain pointer to their party.
class SIM_Party
{
public:
    enum PARTYTYPE
    {
        PARTY_PLAYER = 0,    // activists are its happy members
        PARTY_OPPOSITION = 1 // activists are its unhappy members
    };
    enum STATUS
    {
        STATUS_GREW = 0,
        STATUS_SHRANK = 1,
        STATUS_UNCHANGED = 2
    };

    SIM_Party();
    virtual ~SIM_Party();
    SIM_Party(const SIM_Party&) = delete;
    SIM_Party& operator=(const SIM_Party&) = delete;

    void AddVoter(SIM_Voter* voter);
    void RemoveVoter(SIM_Voter* voter);
    void NextTurn();
    void CalculateActivists();
    // After a load: the activists the turn counted, kept as the newest history entry, and the
    // activism from them. Counting again would see the members the voters' turn moved since.
    void RestoreActivists();
    void UpdateHistory();
    // Invents a plausible past around the present counts (two random draws per entry).
    void BackprojectHistory();

    std::string GUIName;
    std::vector<SIM_Voter*> Members;   // joining order
    SIM_Neuron* PMembership = nullptr; // its Base is the member share; owned
    int Status = STATUS_UNCHANGED;
    int MembersLastTurn = 0;
    float Activism = 0.0f; // activists as a share of the electorate, scaled, 0..1
    int PartyType = PARTY_OPPOSITION;
    int Activists = 0;
    int MemberHistory[kPartyHistory] = {};   // entry 0 newest
    int ActivistHistory[kPartyHistory] = {}; // entry 0 newest

private:
    void CalculateActivism();
};
