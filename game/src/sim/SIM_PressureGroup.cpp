// A protest group: recruits unhappy militant members of one voter group and radicalises them.
#include "SIM_PressureGroup.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_MissionOptions.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

// Reads a protest group from its row, shifts its members' radicalisation each turn and decides
// whether a voter fits the group. Every column read advances one shared cursor, so the order of
// the calls is the column order of the table. In a turn the base class settles strength and threat
// first, and only then are the members changed.
void SIM_PressureGroup::Initialise(std::string row)
{
    SIM_VoterManager* voters = SIM_GetVoterManager();
    CSV csv;
    csv.Initialise(row.c_str(), ',');
    ReadNameColumns(csv, GROUP_PROTEST);
    SpareValue = csv.GetNextFloat();
    ApprovalThreshold = csv.GetNextFloat();
    ReadThreatColumns(csv);
    RadicalRise = csv.GetNextFloat();
    RadicalDecline = csv.GetNextFloat();
    while (!csv.Finished())
    {
        const std::string cell = csv.GetNextString();
        if (cell.empty()) continue;
        CSV pair;
        // Each remaining cell is a small list of its own, a voter group's name and a weight, so it
        // gets its own reader.
        pair.Initialise(cell.c_str(), ',');
        SIM_PGInfluence influence;
        influence.PType = voters->GetVoterTypeByName(pair.GetNextString());
        G_ASSERT(influence.PType != nullptr, "influence.PType");
        influence.Weight = pair.GetNextFloat();
        // An unknown group could never be tested for membership; it is reported and dropped.
        if (influence.PType) Influences.push_back(influence);
    }
    // Treats militancy as spread evenly over 0..1: 2000 voters and a threshold of 0.75 give 500.
    // It needs the threshold, so it must follow ReadThreatColumns.
    PotentialMembers = static_cast<float>(voters->NumVoters) * (1.0f - MilitancyThreshold);
}

void SIM_PressureGroup::NextTurn()
{
    SIM_PressureGroupBase::NextTurn();
    if (!PBaseGroup) return;
    SIM_SimulationConfig* config = SIM_GetSimConfig();
    const float g = PBaseGroup->Value;
    const float rises = config->Get("PROTEST_RADICAL_RISES");
    float d = 0.0f;
    // A rise needs a value below both settings; a value below only this one changes nothing and
    // cannot reach the decline either. At difficulty 1 the factor is 1.25, so a rise of 0.04
    // becomes 0.05.
    if (g < rises)
    {
        // Harder games radicalise faster: the factor is 1 at the default difficulty 0.5.
        if (g < config->Get("PROTEST_RADICAL_BELOW_BASEGROUP"))
            d = RadicalRise * (SIM_GetMissionOptions()->difficulty * 0.5f + 0.75f);
    }
    else if (g > config->Get("PROTEST_RADICAL_DECLINES"))
        d = -RadicalDecline;
    if (d == 0.0f) return;
    // The call must not add or remove members of this group, since that would invalidate the loop.
    for (SIM_Voter* member : Members)
        member->ChangeRadicalisation(d);
}

bool SIM_PressureGroup::IsSuitableForJoining(SIM_Voter* voter)
{
    float s = 0.0f;
    // Memberships of 0.5 and 0.8 with weights 0.4 and 0.5 sum to 0.6, which must be strictly above
    // the threshold. A group without influences scores 0.
    for (const SIM_PGInfluence& influence : Influences)
        if (voter->IsInGroup(influence.PType)) s += voter->GetMembership(influence.PType) * influence.Weight;
    return s > SIM_GetVoterManager()->Rules.PressureGroupJoinThreshold;
}
