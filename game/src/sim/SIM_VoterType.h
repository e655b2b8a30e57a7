// A voter group: one part of society whose happiness the government is judged by.
#pragma once

/*
 * A voter group is a neuron (type 7) whose value is the group's happiness, fed by the
 * effects of the game's tables, by its cynicism and its complacency. It embeds four more
 * neurons: how easily voters count as members (frequency), the group's income, its
 * cynicism and the share of all voters that are members (percentage). Every voter holds
 * two links from every group: the membership link (the voter's strength in the group, its
 * Scale, carrying the group's happiness to the voter) and the income link.
 *
 * Owned by the voter manager, which reads them from "data/simulation/votertypes.csv" and
 * drives their turn; voters join and leave them. Members is kept in joining order, and
 * removal preserves that order: GetRandomMember and the screens depend on it.
 * Threading: worker during a job, screens on the main thread while no job runs.
 */

#include "LibColor.h"
#include "SIM_Complacency.h"
#include "SIM_MemberList.h"
#include "SIM_Neuron.h"

#include <string>
#include <vector>

class SIM_Voter;
class SIM_NeuralEffect;

// The calculated group every voter belongs to: the whole electorate.
inline constexpr const char* kAllVotersGroup = "_All_";

class SIM_VoterType : public SIM_Neuron
{
public:
    // A membership adjustment: a new member's link from another group moves by Amount.
    struct VoteGroupMod
    {
        std::string GroupName;
        float Amount = 0.0f;
    };

    SIM_VoterType();
    ~SIM_VoterType() override;

    float CalculateValue() override;
    // Percentage with a history entry, then complacency.
    virtual void NextTurn();

    // Reads one "#" row of the table.
    void Initialise(const char* row);
    void AddAdjuster(std::string const& name, float amount);
    // The first adjustment naming the other group; 0 for none or for this group itself.
    float GetAdjuster(SIM_VoterType* other);
    void AddMember(SIM_Voter* voter);
    void RemoveMember(SIM_Voter* voter);
    // Sets a rule-given membership: strength s, a member when s is above the threshold.
    void ForceVoter(SIM_Voter* voter, float s);
    // The voter's membership link and income link from this group, both of strength s.
    void CreateDummyLink(SIM_Voter* voter, float s);
    // New game: voters whose drawn strength reaches the threshold become members.
    void AddMostSuitable();
    float GetPercentage() const;
    void CalculatePercentage();
    void PostLoad();
    // A member picked with rand() (focus groups); null without members.
    SIM_Voter* GetRandomMember();
    void CalculateElectionData();

    std::vector<VoteGroupMod> VoteGroupMods;
    std::string ExtraText;    // the third column: how the group reads after "speaks for" (minister warning)
    std::string Picture;      // texture of the details window, may be empty
    bool BCalculated = false; // membership comes only from the voters' own rules
    int ListIndex = -1;       // place in the voter manager's list; keys the voters' link tables
    std::string Description;
    SIM_Neuron CynicismNeuron;
    SIM_Neuron PercentageNeuron; // not recalculated by the simulation
    SIM_Neuron FrequencyNeuron;
    SIM_Neuron IncomeNeuron;
    SIM_Complacency Complacency;
    SIM_MemberList Members; // joining order
    LibColor Colour{255, 255, 255, 255};
    float ElectionPlayerShare = 0.0f; // of the members' votes cast at the last count
    float ElectionTurnout = 0.0f;     // of the members, at the last count
};
