// What protest and extremist groups share: members, strength, threat and status.
#pragma once

#include <string>
#include <vector>

class CSV;
class SIM_Voter;
class SIM_VoterType;

// An organisation voters join when unhappy (protest) or radicalised (extremist). Its strength
// grows with its members each turn and gives its threat, which the attacks spend. Owned by
// the pressure group manager; voters hold plain pointers in their Organisations.
class SIM_PressureGroupBase
{
public:
    enum GROUPTYPE
    {
        GROUP_PROTEST = 0,
        GROUP_EXTREMIST = 1
    };
    enum STATUS
    {
        STATUS_GREW = 0,
        STATUS_SHRANK = 1,
        STATUS_UNCHANGED = 2
    };

    SIM_PressureGroupBase();
    virtual ~SIM_PressureGroupBase() = default;
    SIM_PressureGroupBase(const SIM_PressureGroupBase&) = delete;
    SIM_PressureGroupBase& operator=(const SIM_PressureGroupBase&) = delete;

    virtual void Initialise(std::string row);
    // Strength, threat and status from this turn's member count.
    virtual void NextTurn();
    virtual float GetBaseThreatLevel();
    // Threat = strength against the expected number of members militant enough to join.
    virtual void RecalculateThreat();

    void Join(SIM_Voter* voter);
    void Leave(SIM_Voter* voter);
    int GetMembership() const;
    // An attack spends strength; it never goes below 0.
    void SpendStrength(float x);

    SIM_VoterType* PBaseGroup = nullptr; // the voter group it recruits from
    int Status = STATUS_UNCHANGED;
    std::string Name;
    std::string GUIName;
    std::vector<SIM_Voter*> Members; // joining order
    int MembersLastTurn = 0;
    float BaseThreat = 0.0f; // threat at full strength
    float Threat = 0.0f;     // 0..BaseThreat
    std::string LowThreatReport;
    std::string MediumThreatReport;
    std::string HighThreatReport;
    float MilitancyThreshold = 0.0f; // militancy a voter needs to join
    int GroupType = GROUP_PROTEST;
    float PotentialMembers = 0.0f; // voters militant enough to join, expected
    float Strength = 0.0f;

protected:
    // The columns both kinds of row share, read from the row's cursor: the marker, name, kind
    // (a kind that is neither word gives `unknownType`) and display name ...
    void ReadNameColumns(CSV& csv, GROUPTYPE unknownType);
    // ... and, after the protest groups' own two cells, militancy, base threat, the three
    // threat reports and the base voter group.
    void ReadThreatColumns(CSV& csv);
    // Threat from strength over a limit; a limit of 0 (bad data) gives 0 and a report.
    float ThreatAgainst(float limit, const char* what);
};
