// The electorate: loads the voter groups, draws the voters and advances them each turn.
#include "SIM_VoterManager.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_RecordNames.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterType.h"

#include <memory>

namespace
{
// The path is relative, and LoadTypes asserts when no sheet can be made from it.
constexpr const char* kVoterTypesFile = "data/simulation/votertypes.csv";
constexpr float kGroupHistoryNoise = 0.05f; // the invented past of a group's happiness wobbles this much
} // namespace

// Looks each constant up by its text key. The keys must match the configuration's own spelling, so
// OPPOSITON and THRESHHOLD cannot be changed here alone.
void SIM_VoterRules::Read()
{
    SIM_SimulationConfig* c = SIM_GetSimConfig();
    OppositionIncreaseSympathyBelow = c->Get("VOTER_OPPOSITION_INCREASE_SYMPATHY_BELOW");
    OppositionSympathyGain = c->Get("VOTER_OPPOSITON_SYMPATHY_GAIN");
    OppositionDecreaseSympathyAbove = c->Get("VOTER_OPPOSITION_DECREASE_SYMPATHY_ABOVE");
    OppositionSympathyDecay = c->Get("VOTER_OPPOSITON_SYMPATHY_DECAY");
    PlayerIncreaseSympathyAbove = c->Get("VOTER_PLAYER_INCREASE_SYMPATHY_ABOVE");
    PlayerSympathyGain = c->Get("VOTER_PLAYER_SYMPATHY_GAIN");
    PlayerDecreaseSympathyBelow = c->Get("VOTER_PLAYER_DECREASE_SYMPATHY_BELOW");
    PlayerSympathyDecay = c->Get("VOTER_PLAYER_SYMPATHY_DECAY");
    OppositionJoinThreshold = c->Get("VOTER_OPPOSITION_JOIN_THRESHHOLD");
    PlayerJoinThreshold = c->Get("VOTER_PLAYER_JOIN_THRESHHOLD");
    OppositionLeaveThreshold = c->Get("VOTER_OPPOSITION_LEAVE_THRESHHOLD");
    PlayerLeaveThreshold = c->Get("VOTER_PLAYER_LEAVE_THRESHHOLD");
    PressureGroupJoinThreshold = c->Get("PRESSUREGROUP_JOIN_THRESHHOLD");
    MilitancyYoungSkew = c->Get("MILITANCY_YOUNG_SKEW");
    MilitancyRetiredSkew = c->Get("MILITANCY_RETIRED_SKEW");
    ComplacencyIncreaseLevel = c->Get("COMPLACENCY_INCREASE_LEVEL");
    ComplacencyReductionLevel = c->Get("COMPLACENCY_REDUCTION_LEVEL");
    ComplacencyAccumulator = c->Get("COMPLACENCY_ACCUMULATOR");
    ComplacencyReducer = c->Get("COMPLACENCY_REDUCER");
    ComplacencyMax = c->Get("COMPLACENCY_MAX");
    ComplacencyAbsoluteMax = c->Get("COMPLACENCY_ABSOLUTE_MAX");
    ComplacencyTermAccumulator = c->Get("COMPLACENCY_TERM_ACCUMULATOR");
}

// MembershipThreshold is read here and not again by the manager, while Rules is read afresh for
// each game. NumVoters is the pool size, whatever number of voters is later listed.
SIM_VoterManager::SIM_VoterManager()
    : MembershipThreshold(SIM_GetSimConfig()->Get("VOTER_GROUP_MEMBERSHIP_THRESHHOLD")),
      NumVoters(kVoterPoolSize)
{
    // Clearing the vector keeps this room, so refilling it with up to 2000 voters does not
    // reallocate.
    Voters.reserve(static_cast<std::size_t>(kVoterPoolSize));
    Rules.Read();
}

// The order matters: the groups must exist before voters are linked to them, and the links must
// exist before AssignVotersToGroups reads their strengths.
void SIM_VoterManager::Initialise()
{
    // This empties the lists but frees no pool slot. SIM_VoterFactory::Clear must have run since
    // the previous game, or CreateVoters finds the pool used up.
    Release();
    LoadTypes();
    Rules.Read();
    CreateVoters();
    AssignVotersToGroups();
    // Comes after CreateVoters, because the income neurons have no links to the voters before
    // that.
    for (SIM_VoterType* group : VoterTypes)
        group->IncomeNeuron.UpdateOutputs();

    // Both groups are found by name, so the table must keep rows called Young and Retired.
    SIM_VoterType* young = GetVoterTypeByName("Young");
    G_ASSERT(young != nullptr, "pyoung");
    SIM_VoterType* retired = GetVoterTypeByName("Retired");
    G_ASSERT(retired != nullptr, "pretired");
    for (SIM_Voter* voter : Voters)
        voter->SkewMilitancy(young, retired);
}

// Appends to VoterTypes without clearing it, so Initialise and PreLoad call Release first.
void SIM_VoterManager::LoadTypes()
{
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(kVoterTypesFile));
    G_ASSERT(sheet != nullptr, "psheet");
    SIM_RecordNames names;
    if (sheet)
        for (size_t i = 0; i < sheet->Lines.size(); ++i)
        {
            const GDataLocation where(sheet->PlaceOf(i));
            // A row whose name cannot be claimed is dropped before a group is constructed, so its
            // neurons are never added to the simulation.
            if (!names.Claim("Voter group", SIM_RowName(sheet->Lines[i]))) continue;
            SIM_VoterType* group = new SIM_VoterType;
            group->Source = where.GetPlace();
            group->Initialise(sheet->Lines[i].c_str());
            // Taken before the push, so it equals the group's own index. A skipped row leaves no
            // gap: if the second of three rows is dropped, the others get 0 and 1.
            group->ListIndex = static_cast<int>(VoterTypes.size());
            VoterTypes.push_back(group);
        }
    // Shortcuts into VoterTypes; each is null when the table has no row of that name.
    PWealthy = GetVoterTypeByName("Wealthy");
    PMiddleIncome = GetVoterTypeByName("MiddleIncome");
    PPoor = GetVoterTypeByName("Poor");
    PSocialist = GetVoterTypeByName("Socialist");
    PCapitalist = GetVoterTypeByName("Capitalist");
    PLiberal = GetVoterTypeByName("Liberal");
    PConservatives = GetVoterTypeByName("Conservatives");
}

// If the pool refuses a voter the list simply ends there; NumVoters keeps its value, so group
// percentages still divide by 2000.
void SIM_VoterManager::CreateVoters()
{
    Voters.clear();
    SIM_VoterFactory* factory = SIM_GetVoterFactory();
    for (int i = 0; i < NumVoters; ++i)
    {
        SIM_Voter* voter = factory->CreateVoter();
        if (!voter) break; // reported by the pool
        Voters.push_back(voter);
        voter->Initialise();
        AddDummyConnections(voter);
    }
}

void SIM_VoterManager::AddDummyConnections(SIM_Voter* voter)
{
    const float t = MembershipThreshold;
    for (SIM_VoterType* group : VoterTypes)
    {
        // A calculated group still gets its links, at strength 0, so that ForceVoter has a
        // membership link to rescale later.
        float s = 0.0f;
        if (!group->BCalculated)
        {
            // The starting percentage is the chance of a strength at or above the threshold.
            const float p = group->PercentageNeuron.Value;
            // With p = 0.3 and a threshold of 0.5, about 600 of 2000 voters draw from 0.5 to 1 and
            // become members; the rest draw below. This needs the table's percentage, which
            // CalculatePercentage later replaces with the real share.
            s = GRandom::IsChance(p) ? GRandom::RandReal(t, 1.0f) : GRandom::RandReal(0.0f, t);
        }
        // Placed after the draw so that it overrides either result.
        if (group->Name == kAllVotersGroup) s = 1.0f;
        group->CreateDummyLink(voter, s);
    }
    voter->RationaliseInputs();
}

void SIM_VoterManager::AssignVotersToGroups()
{
    for (SIM_VoterType* group : VoterTypes)
        group->AddMostSuitable();
}

// Prepares a load: groups come from the table, but no voter is created and no membership drawn.
// The reader then calls AddVoter, and PostLoad finishes.
void SIM_VoterManager::PreLoad()
{
    Release();
    LoadTypes();
    Rules.Read();
}

void SIM_VoterManager::AddVoter(SIM_Voter* voter)
{
    Voters.push_back(voter);
}

// Voters go first because a group's PostLoad works out its percentage from the size of Members.
void SIM_VoterManager::PostLoad()
{
    Rules.Read();
    for (SIM_Voter* voter : Voters)
        voter->PostLoad();
    for (SIM_VoterType* group : VoterTypes)
        group->PostLoad();
}

void SIM_VoterManager::Release()
{
    // Each group's destructor takes its neurons out of the simulation.
    for (SIM_VoterType* group : VoterTypes)
        delete group;
    VoterTypes.clear();
    Voters.clear();
    // These point into the groups just deleted and would dangle otherwise.
    PWealthy = PMiddleIncome = PPoor = nullptr;
    PSocialist = PCapitalist = PLiberal = PConservatives = nullptr;
}

// Empties the list only; the voters stay in the pool and the groups keep their Members.
void SIM_VoterManager::DeleteVoters()
{
    Voters.clear();
}

SIM_VoterType* SIM_VoterManager::GetVoterTypeByName(std::string name)
{
    for (SIM_VoterType* group : VoterTypes)
        if (group->Name == name) return group;
    return nullptr;
}

void SIM_VoterManager::PreSimulatedNextTurn()
{
    for (SIM_Voter* voter : Voters)
        voter->PreSimulatedNextTurn();
    for (SIM_VoterType* group : VoterTypes)
        group->NextTurn();
}

// The whole voter pass comes first, so a voter who changes groups this turn is counted in the
// percentages recorded this turn.
void SIM_VoterManager::NextTurn()
{
    for (SIM_Voter* voter : Voters)
        voter->NextTurn();
    for (SIM_VoterType* group : VoterTypes)
        group->NextTurn();
}

void SIM_VoterManager::PreCalculateIncome()
{
    for (SIM_Voter* voter : Voters)
        voter->UpdateIncome();
    for (SIM_VoterType* group : VoterTypes)
    {
        // Every history slot gets the current income, so the record starts as a flat line.
        for (int i = 0; i < kNeuronHistory; ++i)
            group->IncomeNeuron.SetHistory(i, group->IncomeNeuron.Value);
        group->IncomeNeuron.UpdateOutputs();
    }
}

void SIM_VoterManager::PreJoinParties()
{
    // Ten turns' worth of sympathy at once gives the parties a plausible starting size.
    constexpr int kPreJoinTurns = 10;
    for (SIM_Voter* voter : Voters)
    {
        voter->CalculateValue();
        voter->ConsiderPartyMembership(kPreJoinTurns);
    }
}

void SIM_VoterManager::BackprojectHistory()
{
    for (SIM_VoterType* group : VoterTypes)
        group->BackProjectHistory(kGroupHistoryNoise);
    InitialisePercentages();
}

void SIM_VoterManager::InitialisePercentages()
{
    for (SIM_VoterType* group : VoterTypes)
    {
        // CalculatePercentage adds a history entry of its own; the back projection follows it,
        // with no noise, unlike the happiness history.
        group->CalculatePercentage();
        group->PercentageNeuron.BackProjectHistory(0.0f);
    }
}

// Reads each voter's LastVote, so the votes must already be cast.
void SIM_VoterManager::CalculateElectionData()
{
    for (SIM_VoterType* group : VoterTypes)
        group->CalculateElectionData();
}

float SIM_VoterManager::GetEstimatedPopularity(SIM_Policy* policy)
{
    if (!policy || Voters.empty()) return 0.0f;
    // The policy counts as active just while the voters are asked. It ends inactive whatever it
    // was before, so a policy in force must not be passed in.
    policy->BActive = true;
    int pleased = 0;
    for (SIM_Voter* voter : Voters)
        if (voter->CalcPotentialPolicyEffect(policy) > 0.0f) ++pleased;
    policy->BActive = false;
    return static_cast<float>(pleased) / static_cast<float>(Voters.size());
}

// An effect of exactly 0 does not count as pleased: 700 voters above 0 out of 2000 give 0.35. The
// divisor is the listed voters, not NumVoters.
float SIM_VoterManager::GetPopularity(SIM_Neuron* neuron)
{
    if (!neuron || Voters.empty()) return 0.0f;
    int pleased = 0;
    for (SIM_Voter* voter : Voters)
        if (voter->CalcEffectOfNeuron(neuron) > 0.0f) ++pleased;
    return static_cast<float>(pleased) / static_cast<float>(Voters.size());
}

SIM_VoterManager* SIM_GetVoterManager()
{
    static SIM_VoterManager instance;
    return &instance;
}
