// Protest and extremist groups: their strength, threat and attacks.
#include "SIM_PressureGroupManager.h"

#include "CSV.h"
#include "SIM_AttackManager.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_PressureGroup.h"
#include "SIM_RecordNames.h"
#include "app_options.h"

#include <memory>

namespace
{
// Builds the pressure groups from their table, steps them each turn and deletes them. Open starts
// with Close, so it can be called again without leaking the previous groups, and opens the attacks
// only when the groups are in place. In a turn the groups update first, so the attacks work with
// strength and threat that already reflect this turn.
constexpr const char* kPressureGroupsFile = "data/simulation/pressuregroups.csv";
} // namespace

void SIM_PressureGroupManager::Open()
{
    Close();
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(kPressureGroupsFile));
    SIM_RecordNames names;
    if (sheet)
        for (size_t i = 0; i < sheet->Lines.size(); ++i)
        {
            const GDataLocation where(sheet->PlaceOf(i));
            const std::string& row = sheet->Lines[i];
            CSV csv;
            // This reader only peeks at the kind in the third cell; the group's Initialise gets
            // the whole row and starts again from its first cell.
            csv.Initialise(row.c_str(), ',');
            csv.SkipNextToken();
            csv.SkipNextToken();
            const std::string type = csv.GetNextString();
            if (type != "PROTEST" && type != "EXTREMIST") continue;
            // Checked after the kind, so a skipped row neither takes a name nor causes a report.
            // The set is local, so each Open starts with no names held.
            if (!names.Claim("Pressure group", SIM_RowName(row))) continue;
            SIM_PressureGroupBase* group = nullptr;
            if (type == "PROTEST")
                group = new SIM_PressureGroup;
            else
                group = new SIM_ExtremistGroup;
            // In the list before it is read, so Close can already free it.
            Groups.push_back(group);
            group->Initialise(row);
        }
    // Reached even when the table could not be opened; the attacks then start with no groups.
    SIM_GetAttackManager()->Open();
}

void SIM_PressureGroupManager::Close()
{
    for (SIM_PressureGroupBase* group : Groups)
        delete group;
    Groups.clear();
    SIM_GetAttackManager()->Close();
}

void SIM_PressureGroupManager::NextTurn()
{
    for (SIM_PressureGroupBase* group : Groups)
        group->NextTurn();
    // Groups grow and radicalise either way; only the attacks wait for the option.
    if (APP_GetOptions()->GetBool("OPTIONS_ASSASSINATIONS")) SIM_GetAttackManager()->NextTurn();
}

SIM_PressureGroupBase* SIM_PressureGroupManager::GetGroup(std::string const& name)
{
    for (SIM_PressureGroupBase* group : Groups)
        if (group->Name == name) return group;
    return nullptr;
}

SIM_PressureGroupManager* SIM_GetPressureGroups()
{
    static SIM_PressureGroupManager instance;
    return &instance;
}
