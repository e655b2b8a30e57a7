// What protest and extremist groups share: members, strength, threat and status.
#include "SIM_PressureGroupBase.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"

#include <algorithm>
#include <cstdio>

// Keeps the member list and turns its size into strength, threat and status once a turn. Join and
// Leave only edit the list, so their effect on strength waits for the next NextTurn, whereas
// SpendStrength refreshes the threat at once. A row is read by ReadNameColumns and later
// ReadThreatColumns on the same cursor, with the caller reading any cells in between.
SIM_PressureGroupBase::SIM_PressureGroupBase()
{
    // Room for the whole voter pool up front, so joins within that size never move the list.
    Members.reserve(static_cast<std::size_t>(kVoterPoolSize));
}

void SIM_PressureGroupBase::Initialise(std::string) {}

void SIM_PressureGroupBase::ReadNameColumns(CSV& csv, GROUPTYPE unknownType)
{
    csv.SkipNextToken();
    Name = csv.GetNextString();
    const std::string type = csv.GetNextString();
    GroupType = type == "PROTEST" ? GROUP_PROTEST : type == "EXTREMIST" ? GROUP_EXTREMIST : unknownType;
    GUIName = csv.GetNextString();
}

void SIM_PressureGroupBase::ReadThreatColumns(CSV& csv)
{
    MilitancyThreshold = csv.GetNextFloat();
    BaseThreat = csv.GetNextFloat();
    LowThreatReport = csv.GetNextString();
    MediumThreatReport = csv.GetNextString();
    HighThreatReport = csv.GetNextString();
    // Looked up by name, so the voter types must be loaded before the groups. An unknown name
    // leaves null here, which users of the field have to check.
    PBaseGroup = SIM_GetVoterManager()->GetVoterTypeByName(csv.GetNextString());
    G_ASSERT(PBaseGroup != nullptr, "PBaseGroup");
}

void SIM_PressureGroupBase::NextTurn()
{
    SIM_SimulationConfig* config = SIM_GetSimConfig();
    const int count = GetMembership();
    const float n = static_cast<float>(count);
    Strength += config->Get("PRESSURE_GROUP_STRENGTH_MULTIPLIER") * n;
    // A group that loses members loses strength down to the cap at once.
    const float cap = config->Get("PRESSURE_GROUP_STRENGTH_CAP") * n;
    // With a multiplier of 0.1 and a cap of 2 per member, 50 members add 5 a turn up to 100. If 20
    // of them leave, the strength falls from 100 to 60 in the next turn, and with no members it is
    // 0.
    if (Strength > cap) Strength = cap;
    // Must follow the trim, or the threat would be taken from strength above the cap.
    RecalculateThreat();
    if (MembersLastTurn > count)
        Status = STATUS_SHRANK;
    else if (MembersLastTurn < count)
        Status = STATUS_GREW;
    else
        Status = STATUS_UNCHANGED;
    // Stored last, because the status above compares against the previous turn's count.
    MembersLastTurn = count;
}

float SIM_PressureGroupBase::GetBaseThreatLevel()
{
    return BaseThreat;
}

void SIM_PressureGroupBase::RecalculateThreat()
{
    Threat = ThreatAgainst(PotentialMembers, "potential members");
}

float SIM_PressureGroupBase::ThreatAgainst(float limit, const char* what)
{
    if (limit == 0.0f)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "Pressure group %s has no %s to measure its threat against",
                      Name.c_str(), what);
        G_WARNING(text);
        return 0.0f;
    }
    // Strength 30 against a limit of 40 with a base threat of 0.8 gives 0.6; strength beyond the
    // limit adds nothing.
    return std::clamp(Strength / limit, 0.0f, 1.0f) * BaseThreat;
}

void SIM_PressureGroupBase::Join(SIM_Voter* voter)
{
    // Appended without a check, so a voter joined twice counts twice until Leave, which removes
    // both entries.
    Members.push_back(voter);
}

void SIM_PressureGroupBase::Leave(SIM_Voter* voter)
{
    // Keeps the others in joining order and does nothing for a voter who is not a member.
    Members.erase(std::remove(Members.begin(), Members.end(), voter), Members.end());
}

int SIM_PressureGroupBase::GetMembership() const
{
    return static_cast<int>(Members.size());
}

void SIM_PressureGroupBase::SpendStrength(float x)
{
    Strength = std::max(0.0f, Strength - x);
    RecalculateThreat();
}
