// The policy groups (departments): the sectors of the map and the cabinet posts.
#include "SIM_PolicyGroupManager.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_Minister.h"
#include "SIM_RecordNames.h"
#include "SIM_SimulationConfig.h"

#include <cstdio>
#include <memory>

namespace
{
constexpr const char* kGroupTable = "data/simulation/policygroups.csv";

// Averages whatever number `field` picks from a minister. Vacant posts add to neither sum nor
// count: with loyalties 0.4 and 0.8 and a third post empty, the mean is 1.2 / 2 = 0.6.
template <class Field> float CabinetMean(const std::list<SIM_PolicyGroup*>& groups, Field field)
{
    int count = 0;
    float sum = 0.0f;
    for (const SIM_PolicyGroup* group : groups)
    {
        if (!group->PMinister) continue;
        ++count;
        sum += field(*group->PMinister);
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}
} // namespace

SIM_PolicyGroupManager::~SIM_PolicyGroupManager()
{
    Release();
}

void SIM_PolicyGroupManager::Initialise()
{
    // Runs before the table is opened, so a failed load leaves an empty list rather than the old
    // groups.
    Release();
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(kGroupTable));
    G_ASSERT(sheet != nullptr, "psheet");
    if (!sheet) return;
    SIM_RecordNames names;
    for (size_t i = 0; i < sheet->Lines.size(); ++i)
    {
        // Lives for one pass of the loop, so an error reported while the row is read can name its
        // place.
        const GDataLocation where(sheet->PlaceOf(i));
        // A row whose name is refused is skipped before a group is allocated.
        if (!names.Claim("Policy group", SIM_RowName(sheet->Lines[i]))) continue;
        CSV csv;
        csv.Initialise(sheet->Lines[i].c_str(), ',');
        // The row's first cell is not used. The reads after it must keep the column order, as each
        // one takes the next cell.
        csv.SkipNextToken();
        const std::string name = csv.GetNextString();
        const float startAngle = csv.GetNextFloat();
        const float endAngle = csv.GetNextFloat();
        const std::string texture = csv.GetNextString();
        const int width = csv.GetNextInt();
        const int height = csv.GetNextInt();
        // The map divides by the sector texture's size; the screen then uses the texture's own.
        if (width <= 0 || height <= 0)
            G_ERROR(("Policy group texture size must be above 0: " + name).c_str());
        SIM_PolicyGroup* group = new SIM_PolicyGroup;
        group->Initialise(name, startAngle, endAngle, texture, width, height);
        Groups.push_back(group);
    }
}

void SIM_PolicyGroupManager::Release()
{
    // Deletes the groups but not the policies, values, situations or ministers they point to.
    // Pointers handed out by GetGroupByName dangle from here on.
    for (SIM_PolicyGroup* group : Groups)
        delete group;
    Groups.clear();
}

SIM_PolicyGroup* SIM_PolicyGroupManager::GetGroupByName(std::string name)
{
    for (SIM_PolicyGroup* group : Groups)
        if (group->Name == name) return group;
    char text[2048];
    // Asked while a row is read, the report names that row.
    std::snprintf(text, sizeof(text), "Failed to find policy group: [%s]%s", name.c_str(),
                  GDataLocation::Describe().c_str());
    // Callers must be ready for the null that follows.
    GetDebug()->ErrorOut(text);
    return nullptr;
}

bool SIM_PolicyGroupManager::IsMinisterJobAvailable()
{
    for (const SIM_PolicyGroup* group : Groups)
        if (!group->PMinister) return true;
    return false;
}

bool SIM_PolicyGroupManager::HasAngryMinisters()
{
    const float threshold = SIM_GetSimConfig()->Get("MINISTER_RESIGN_THRESHHOLD");
    // The vacancy test comes first because it guards the read of Loyalty.
    for (const SIM_PolicyGroup* group : Groups)
        if (group->PMinister && group->PMinister->Loyalty <= threshold) return true;
    return false;
}

float SIM_PolicyGroupManager::GetCabinetEffectiveness()
{
    return CabinetMean(Groups, [](const SIM_Minister& m) { return m.Effectiveness; });
}

float SIM_PolicyGroupManager::GetCabinetLoyalty()
{
    return CabinetMean(Groups, [](const SIM_Minister& m) { return m.Loyalty; });
}

SIM_PolicyGroupManager* SIM_GetPolicyGroupManager()
{
    // Built on the first call and destroyed at program exit, when the destructor frees the
    // remaining groups.
    static SIM_PolicyGroupManager instance;
    return &instance;
}
