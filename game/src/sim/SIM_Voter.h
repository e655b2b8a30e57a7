// One simulated voter: happiness from its groups, income, organisations, party and vote.
#pragma once

/*
 * A voter is a neuron (type 3, named "Voter") whose value is its happiness: the sum over
 * the groups it is a member of of its strength there times the group's happiness. Its
 * strength in a group is not a field: it is the Scale of its membership link from that
 * group (SIM_VoterType::CreateDummyLink). It owns an income neuron fed by the groups'
 * income neurons through a second set of links.
 *
 * Voters live in the fixed pool of SIM_VoterFactory and are listed by the voter manager,
 * whose order is the order of every per-turn walk and random draw. Lists keep their order
 * (Groups decides ties in GetStrongestGroup and GetTopTwoGroups) and removal preserves it;
 * every list is a vector with room reserved once, so a turn allocates nothing.
 * Threading: the worker job reads and writes voters; the screens read them while no job runs.
 */

#include "SIM_Neuron.h"

#include <cstdint>
#include <string>
#include <vector>

class SIM_ExtremistGroup;
class SIM_NeuralEffect;
class SIM_Party;
class SIM_Policy;
class SIM_PressureGroup;
class SIM_PressureGroupBase;
class SIM_VoterType;

// The approval (0 to 1) of a voter torn between the parties: above it a voter backs the
// government, below it the opposition; the further away, the likelier the voter turns out.
constexpr float kApprovalMidpoint = 0.5f;

// A bump that is 0 at both ends of [min, max] and 1 in its middle; 0 outside.
float GetSineMembership(float min, float max, float value);

class SIM_Voter : public SIM_Neuron
{
public:
    enum VOTE
    {
        VOTE_PLAYER = 0,
        VOTE_OPPOSITION = 1,
        VOTE_NONE = 2 // stayed at home
    };

    SIM_Voter();
    ~SIM_Voter() override;

    // Only effects from groups the voter is a member of count; other effects always do.
    bool IsApplicable(SIM_NeuralEffect* effect) override;

    void OnConstruction();
    void OnDestruction();
    void Initialise();
    void CacheInnateIncomes();
    void PreLoad();
    void PostLoad();
    void PreSimulatedNextTurn();
    void NextTurn();
    void ReconsiderVoterGroupMemberships();
    void RationaliseInputs();
    void ProcessSocialism();
    void ProcessLiberalism();
    void UpdateIncome();
    // Income from the income links' current effects and the innate income; no regrouping.
    void CalculateIncome();
    void RefreshIncomeInputs();
    // The income links' strengths from the memberships and the innate income bands.
    void SetIncomeLinkScales();
    void AddToIncomeGroup(SIM_VoterType* group, float s);
    void RemoveFromIncomeGroup(SIM_VoterType* group, float s);
    bool IsInGroup(SIM_VoterType* group) const;
    void JoinGroup(SIM_VoterType* group);
    void LeaveGroup(SIM_VoterType* group);
    void LeaveAllGroups();
    float GetMembership(SIM_VoterType* group) const;
    // The link whose Scale is the voter's strength in the group; null when it has none.
    SIM_NeuralEffect* GetMembershipLink(SIM_VoterType* group) const;
    // The link from the group's income neuron into the voter's income; null when it has none.
    SIM_NeuralEffect* GetIncomeLink(SIM_VoterType* group) const;
    // Remembers the two links made for a group, so the look-ups above need no search.
    void NoteGroupLinks(SIM_VoterType* group, SIM_NeuralEffect* membership, SIM_NeuralEffect* income);
    void ForgetGroupLinks();
    bool IsInOrganisation(SIM_PressureGroupBase* group) const;
    void ConsiderOrganisationMemberships();
    void ConsiderProtestGroup(SIM_PressureGroup* group);
    void ConsiderExtremistGroup(SIM_ExtremistGroup* group);
    void ConsiderPartyMembership(int turns);
    void SkewMilitancy(SIM_VoterType* young, SIM_VoterType* retired);
    void ChangeRadicalisation(float d);
    float GetApproval() const;
    float GetEffectiveApproval() const;
    bool WillVoteForPlayer() const;
    void CalculateVoteChance();
    void CastVote();
    // Strongest membership except "_All_", ties picked with the interface table; null when
    // the voter is in no other group (callers must cope).
    SIM_VoterType* GetStrongestGroup();
    void GetTopTwoGroups(SIM_VoterType** first, SIM_VoterType** second);
    float CalcPotentialPolicyEffect(SIM_Policy* policy);
    float CalcEffectOfNeuron(SIM_Neuron* neuron);
    std::string GetFullName();

    std::vector<SIM_PressureGroupBase*> Organisations; // joining order
    std::vector<SIM_VoterType*> Groups; // joining order; changed only by Join/Leave(All)Group(s)
    std::uint64_t GroupMask = 0;        // the same by SIM_VoterType::ListIndex, for the first 64 groups
    float Militancy = 0.0f;
    float VoteChance = 0.0f;
    float InnateVoteChance = 0.0f;
    float InnateIncome = 0.0f;
    float InnateSocialism = 0.0f;
    float InnateLiberalism = 0.0f;
    SIM_Neuron* PIncome = nullptr; // owned from OnConstruction to OnDestruction
    float Income = 0.0f;
    int Gender = 0; // 1 female, 0 male
    SIM_Party* PParty = nullptr;
    float OppositionSympathy = 0.0f;
    float PlayerSympathy = 0.0f;
    int LastVote = VOTE_NONE;
    float PoorMembership = 0.0f;
    float MiddleMembership = 0.0f;
    float WealthyMembership = 0.0f;
    float Radicalisation = 0.0f;
    int ForenameIndex = 0;
    int SurnameIndex = 0;
    int PoolIndex = -1; // slot in SIM_VoterFactory's pool, for the groups' member lists
    // Noted by CreateDummyLink, by SIM_VoterType::ListIndex, and found afresh after any input
    // was removed anywhere (SIM_Neuron::InputsRemoved), so a noted link is always still linked.
    mutable std::vector<SIM_NeuralEffect*> MembershipLinks;
    mutable std::vector<SIM_NeuralEffect*> IncomeLinks;
    mutable unsigned long LinksCheckedAt = 0;

private:
    void CheckGroupLinks() const;
    SIM_NeuralEffect* NotedLink(const std::vector<SIM_NeuralEffect*>& links,
                                const SIM_VoterType* group) const;
};
