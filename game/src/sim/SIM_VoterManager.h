// The electorate: loads the voter groups, draws the voters and advances them each turn.
#pragma once

/*
 * SIM_VoterManager owns the voter groups (read from "data/simulation/votertypes.csv") and
 * lists the 2000 voters of the pool in creation (or load) order. A new game creates the
 * voters with a membership link and an income link from every group, lets every group take
 * its members, and skews the militancy of the young and the retired; each turn every voter
 * reconsiders its groups, organisations, party and income, then every group records its
 * size and complacency. The order of both lists is the order of every walk and of every
 * random draw, so a seeded game replays.
 *
 * The voter pass is the largest part of a turn: the tuning constants it uses are copied into
 * Rules when a game is set up or loaded (the file is read once per process and never
 * changes, so this is the same as reading them at each use), and no list grows beyond the
 * room reserved at a new game, so a turn allocates nothing.
 *
 * Users: the simulation (new game, warm-up, turn, load, release), policies (popularity),
 * pressure groups and ministers (groups by name), the saved game and the poll screens.
 * Threading: the worker during a job; the screens read while no job runs; no lock.
 * Ownership: the groups are owned here; the voters belong to the pool (SIM_VoterFactory).
 */

#include <string>
#include <vector>

class SIM_Neuron;
class SIM_Policy;
class SIM_Voter;
class SIM_VoterType;

// The tuning constants of the voter side, copied once per game.
struct SIM_VoterRules
{
    void Read();

    float OppositionIncreaseSympathyBelow = 0.0f;
    float OppositionSympathyGain = 0.0f;
    float OppositionDecreaseSympathyAbove = 0.0f;
    float OppositionSympathyDecay = 0.0f;
    float PlayerIncreaseSympathyAbove = 0.0f;
    float PlayerSympathyGain = 0.0f;
    float PlayerDecreaseSympathyBelow = 0.0f;
    float PlayerSympathyDecay = 0.0f;
    float OppositionJoinThreshold = 0.0f;
    float PlayerJoinThreshold = 0.0f;
    float OppositionLeaveThreshold = 0.0f;
    float PlayerLeaveThreshold = 0.0f;
    float PressureGroupJoinThreshold = 0.0f;
    float MilitancyYoungSkew = 0.0f;
    float MilitancyRetiredSkew = 0.0f;
    float ComplacencyIncreaseLevel = 0.0f;
    float ComplacencyReductionLevel = 0.0f;
    float ComplacencyAccumulator = 0.0f;
    float ComplacencyReducer = 0.0f;
    float ComplacencyMax = 0.0f;
    float ComplacencyAbsoluteMax = 0.0f;
    float ComplacencyTermAccumulator = 0.0f;
};

class SIM_VoterManager
{
public:
    SIM_VoterManager();
    virtual ~SIM_VoterManager() = default;
    SIM_VoterManager(const SIM_VoterManager&) = delete;
    SIM_VoterManager& operator=(const SIM_VoterManager&) = delete;

    void Initialise();
    void LoadTypes();
    void CreateVoters();
    void AddDummyConnections(SIM_Voter* voter);
    void AssignVotersToGroups();
    void PreLoad();
    void AddVoter(SIM_Voter* voter);
    void PostLoad();
    void Release();
    void DeleteVoters();
    SIM_VoterType* GetVoterTypeByName(std::string name);
    void PreSimulatedNextTurn();
    void NextTurn();
    void PreCalculateIncome();
    void PreJoinParties();
    void BackprojectHistory();
    void InitialisePercentages();
    void CalculateElectionData();
    // The share of voters a policy not in force would please; it stays inactive afterwards.
    float GetEstimatedPopularity(SIM_Policy* policy);
    // The share of voters a neuron in force pleases.
    float GetPopularity(SIM_Neuron* neuron);

    std::vector<SIM_VoterType*> VoterTypes; // table order; owned
    std::vector<SIM_Voter*> Voters;         // creation or load order; the pool owns them
    float MembershipThreshold = 0.0f;       // "VOTER_GROUP_MEMBERSHIP_THRESHHOLD", read once
    SIM_VoterType* PWealthy = nullptr;
    SIM_VoterType* PMiddleIncome = nullptr;
    SIM_VoterType* PPoor = nullptr;
    SIM_VoterType* PSocialist = nullptr;
    SIM_VoterType* PCapitalist = nullptr;
    SIM_VoterType* PLiberal = nullptr;
    SIM_VoterType* PConservatives = nullptr;
    int NumVoters;        // every percentage and party share divides by it
    SIM_VoterRules Rules; // the constants of the game in play
};

SIM_VoterManager* SIM_GetVoterManager();
