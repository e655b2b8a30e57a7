// A voter group: one part of society whose happiness the government is judged by.
#include "SIM_VoterType.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* kLinkEquation = "0+(x*1.0)"; // membership and income links carry x unchanged
constexpr int kNeuronNameSize = 128;               // derived neuron names are cut to this buffer

// The result holds at most 127 characters; a longer name is cut at the end, where the suffix
// stands. "Young" with "%s_freq" gives "Young_freq".
std::string Formatted(const char* format, const std::string& name)
{
    char buffer[kNeuronNameSize];
    std::snprintf(buffer, sizeof(buffer), format, name.c_str());
    return buffer;
}

// Base is set before CalculateValue so that the neuron starts from 0. The name is a placeholder
// until Initialise has read the group's own.
void PrepareEmbedded(SIM_Neuron& neuron, const char* provisionalName, int type)
{
    neuron.Name = provisionalName;
    neuron.Base = 0.0f;
    neuron.CalculateValue();
    neuron.Type = type;
    neuron.BActive = true;
}
} // namespace

SIM_VoterType::SIM_VoterType()
{
    Type = NEURON_VOTERTYPE;
    BActive = true;
    Mode = 0;
    PrepareEmbedded(FrequencyNeuron, "initial_voter_freq", NEURON_VOTERTYPE_FREQUENCY);
    PrepareEmbedded(IncomeNeuron, "initial_voter_income", NEURON_VOTERTYPE_INCOME);
    PrepareEmbedded(CynicismNeuron, "initial_voter_cynic", NEURON_VOTERTYPE_CYNICISM);
    // The same caption serves every group, so Initialise sets this neuron's Name but leaves its
    // GUIName alone.
    CynicismNeuron.GUIName = GTranslation::GetString("VOTERGROUP_CYNICISM");

    SIM_Simulation* simulation = SIM_GetSimulation();
    // The simulation receives the addresses of embedded neurons, so the group must stay where it
    // was allocated. PercentageNeuron is left out and is recalculated by CalculatePercentage and
    // PostLoad instead.
    simulation->AddNeuron(&FrequencyNeuron);
    simulation->AddNeuron(&IncomeNeuron);
    simulation->AddNeuron(&CynicismNeuron);
    simulation->AddNeuron(this);

    // Cynicism takes up to the constant (printed with two decimals) off the group's happiness.
    char equation[64];
    // A constant of 0.25 gives "0-(0.25 * x)", so cynicism of 0.8 takes 0.2 off. Further decimals
    // are rounded away.
    std::snprintf(equation, sizeof(equation), "0-(%0.2f * x)",
                  static_cast<double>(SIM_GetSimConfig()->Get("MAXIMUM_CYNICISM_EFFECT")));
    if (SIM_NeuralEffect* cynicism = SIM_GetNeuralFactory()->CreateEffect()) // null: the pool is full
    {
        cynicism->Initialise(&CynicismNeuron, this, 1.0f, 0.0f);
        cynicism->SetFunction(equation);
    }

    Complacency.Initialise(this);
}

SIM_VoterType::~SIM_VoterType()
{
    // Undoes the registrations of the constructor while the neurons still exist; otherwise the
    // simulation would keep pointers into freed memory.
    SIM_Simulation* simulation = SIM_GetSimulation();
    simulation->RemoveNeuron(&FrequencyNeuron);
    simulation->RemoveNeuron(&IncomeNeuron);
    simulation->RemoveNeuron(&CynicismNeuron);
    simulation->RemoveNeuron(this);
}

float SIM_VoterType::CalculateValue()
{
    return SIM_Neuron::CalculateValue();
}

void SIM_VoterType::NextTurn()
{
    CalculatePercentage();
    Complacency.NextTurn();
}

// The cells are read strictly in column order, so a column added to the table needs a matching
// read at the same place.
void SIM_VoterType::Initialise(const char* row)
{
    CSV csv;
    csv.Initialise(row, ',');
    csv.SkipNextToken();
    Name = csv.GetNextString();
    GUIName = csv.GetNextString();
    ExtraText = csv.GetNextString();
    Picture = csv.GetNextString();
    BCalculated = csv.GetNextInt() != 0;
    Base = csv.GetNextFloat();
    // The starting share of the electorate. It serves as the chance of membership when voters are
    // drawn, and is then overwritten by the counted share.
    PercentageNeuron.Base = csv.GetNextFloat();
    Description = csv.GetNextString();
    {
        // The colour is one cell that itself holds four comma-separated numbers, so a second
        // reader splits it.
        const std::string colour = csv.GetNextString();
        CSV parts;
        parts.Initialise(colour.c_str(), ',');
        Colour.r = parts.GetNextInt();
        Colour.g = parts.GetNextInt();
        Colour.b = parts.GetNextInt();
        Colour.a = parts.GetNextInt();
    }
    // This cell separates the fixed columns from the open-ended adjustments. A row with a column
    // too many or too few shows up here; the error is reported and reading goes on.
    if (csv.GetNextString() != "#") G_ERROR("VoterType data corrupted");
    while (!csv.Finished())
    {
        const std::string cell = csv.GetNextString();
        // "Poor,0.2,x" gives the name Poor and the amount 0.2, since atof stops at the second
        // comma. A cell without a comma, such as an empty one at the end of the row, is passed
        // over.
        const std::size_t comma = cell.find(',');
        if (comma == std::string::npos) continue;
        // The amount runs from the first comma up to a further one.
        AddAdjuster(cell.substr(0, comma), static_cast<float>(std::atof(cell.c_str() + comma + 1)));
    }

    const std::string translatedMembership = GTranslation::GetString("VOTER_GROUP_MEMBERSHIP_EXP");
    FrequencyNeuron.Name = Formatted("%s_freq", Name);
    FrequencyNeuron.GUIName = GUIName + translatedMembership;
    PercentageNeuron.Name = Formatted("%s_perc", Name);
    PercentageNeuron.GUIName = GUIName + GTranslation::GetString("VOTER_GROUP_PERC_EXP");
    IncomeNeuron.Name = Formatted("%s_income", Name);
    IncomeNeuron.GUIName = GUIName + GTranslation::GetString("VOTER_GROUP_INCOME_EXP");
    CynicismNeuron.Name = Formatted("%s_cynicism", Name);
    // Turns the Base read above into Value, which AddDummyConnections uses as the chance of
    // membership.
    PercentageNeuron.CalculateValue();
    PercentageNeuron.BActive = true;
}

void SIM_VoterType::AddAdjuster(std::string const& name, float amount)
{
    VoteGroupMods.push_back({name, amount});
}

float SIM_VoterType::GetAdjuster(SIM_VoterType* other)
{
    if (!other || other == this) return 0.0f;
    for (const VoteGroupMod& mod : VoteGroupMods)
        if (mod.GroupName == other->Name) return mod.Amount;
    return 0.0f;
}

// Does not check for duplicates: a voter added twice would be counted twice in the percentage.
void SIM_VoterType::AddMember(SIM_Voter* voter)
{
    Members.push_back(voter);
}

void SIM_VoterType::RemoveMember(SIM_Voter* voter)
{
    G_ASSERT(voter != nullptr, "pvoter");
    // Order-preserving: the members' order decides the focus group's random picks.
    Members.Remove(voter);
}

void SIM_VoterType::ForceVoter(SIM_Voter* voter, float s)
{
    G_ASSERT(voter != nullptr, "pvoter");
    if (!voter) return;
    // Leaving comes first even for a current member, so the voter cannot be listed twice. One who
    // stays a member moves to the end of the joining order.
    RemoveMember(voter);
    voter->LeaveGroup(this);
    if (SIM_NeuralEffect* link = voter->GetMembershipLink(this)) link->Scale = s;
    // Strictly above, unlike AddMostSuitable: with a threshold of 0.5, a strength of exactly 0.5
    // is no member here but is one there.
    if (s > SIM_GetVoterManager()->MembershipThreshold)
    {
        AddMember(voter);
        voter->JoinGroup(this);
    }
}

void SIM_VoterType::CreateDummyLink(SIM_Voter* voter, float s)
{
    SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
    // A full pool refuses either link (null); the voter notes only what was made.
    SIM_NeuralEffect* membership = factory->CreateEffect();
    if (membership)
    {
        // This link runs from the group to the voter; the second runs from the group's income
        // neuron to the voter's income.
        membership->Initialise(this, voter, s, 1.0f);
        membership->SetFunction(kLinkEquation);
    }
    SIM_NeuralEffect* income = factory->CreateEffect();
    if (income)
    {
        income->Initialise(&IncomeNeuron, voter->PIncome, s, 1.0f);
        income->SetFunction(kLinkEquation);
    }
    // ListIndex must be set by now, because it keys the voter's link tables.
    voter->NoteGroupLinks(this, membership, income);
}

void SIM_VoterType::AddMostSuitable()
{
    // Calculated groups take their members through the voters' own rules; the group of all voters
    // is the exception and is filled here.
    if (BCalculated && Name != kAllVotersGroup) return;
    SIM_VoterManager* manager = SIM_GetVoterManager();
    const float threshold = manager->MembershipThreshold;
    for (SIM_Voter* voter : manager->Voters)
    {
        SIM_NeuralEffect* link = voter->GetMembershipLink(this);
        G_ASSERT(link != nullptr, "pexisting");
        if (!link || link->Scale < threshold) continue;
        // Runs on freshly loaded groups with no members, so no duplicate check is needed. The
        // members end up in the order of the manager's voter list.
        Members.push_back(voter);
        voter->JoinGroup(this);
    }
}

float SIM_VoterType::GetPercentage() const
{
    // The divisor is the fixed pool size: 500 members give 0.25.
    return static_cast<float>(Members.size()) / static_cast<float>(SIM_GetVoterManager()->NumVoters);
}

void SIM_VoterType::CalculatePercentage()
{
    PercentageNeuron.Base = GetPercentage();
    PercentageNeuron.CalculateValue();
    // Adds one history entry for each call, so an extra call within a turn would distort the
    // record.
    PercentageNeuron.UpdateHistory();
}

// Restores the share without adding a history entry.
void SIM_VoterType::PostLoad()
{
    PercentageNeuron.Base = GetPercentage();
    PercentageNeuron.CalculateValue();
}

SIM_Voter* SIM_VoterType::GetRandomMember()
{
    if (Members.empty()) return nullptr;
    return Members[static_cast<std::size_t>(std::rand()) % Members.size()];
}

void SIM_VoterType::CalculateElectionData()
{
    // Cleared first so that a group without members shows 0 rather than the result of an earlier
    // count.
    ElectionPlayerShare = 0.0f;
    ElectionTurnout = 0.0f;
    if (Members.empty()) return;
    int voted = 0;
    int forPlayer = 0;
    for (const SIM_Voter* voter : Members)
    {
        if (voter->LastVote != SIM_Voter::VOTE_NONE) ++voted;
        if (voter->LastVote == SIM_Voter::VOTE_PLAYER) ++forPlayer;
    }
    // The two figures have different divisors. With 100 members, 60 votes cast and 33 for the
    // player, the share is 33/60 = 0.55 and the turnout 0.6. If nobody voted the share stays 0.
    if (voted > 0) ElectionPlayerShare = static_cast<float>(forPlayer) / static_cast<float>(voted);
    ElectionTurnout = static_cast<float>(voted) / static_cast<float>(Members.size());
}
