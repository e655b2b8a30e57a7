// An extremist group: recruits the radicalised members of one protest group.
#include "SIM_ExtremistGroup.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"

void SIM_ExtremistGroup::Initialise(std::string row)
{
    SIM_VoterManager* voters = SIM_GetVoterManager();
    CSV csv;
    csv.Initialise(row.c_str(), ',');
    ReadNameColumns(csv, GROUP_EXTREMIST);
    csv.SkipNextToken(); // the protest groups' spare value and approval threshold
    csv.SkipNextToken();
    ReadThreatColumns(csv);
    RadicalJoinThreshold = csv.GetNextFloat();
    RadicalLeaveThreshold = csv.GetNextFloat();
    ParentGroupName = csv.GetNextString();
    PParent = nullptr;
    PotentialMembers = static_cast<float>(voters->NumVoters) * (1.0f - MilitancyThreshold);
}

void SIM_ExtremistGroup::NextTurn()
{
    SIM_PressureGroupBase::NextTurn();
    RecalculateThreat();
}

void SIM_ExtremistGroup::RecalculateThreat()
{
    Threat =
        ThreatAgainst(SIM_GetSimConfig()->Get("EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT"), "strength limit");
}

SIM_PressureGroupBase* SIM_ExtremistGroup::GetParent()
{
    // Every voter asks every turn: the name is looked up only until it is found.
    if (!PParent) PParent = SIM_GetPressureGroups()->GetGroup(ParentGroupName);
    return PParent;
}
