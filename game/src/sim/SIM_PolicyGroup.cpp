// A policy area and cabinet post at once: its map sector, minister, policies, statistics and situations.
#include "SIM_PolicyGroup.h"

#include "GDebugEngine.h"
#include "GTranslation.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Includes the terminating null. Both prefixes used below take 12 characters, so a name of up to
// 115 fits; snprintf cuts a longer one, and the lookup then runs on the shortened key.
constexpr int kKeySize = 128;

std::string Translated(const char* format, const std::string& name)
{
    char key[kKeySize];
    std::snprintf(key, sizeof(key), format, name.c_str());
    return GTranslation::GetString(key);
}
} // namespace

void SIM_PolicyGroup::Initialise(std::string name, float startAngle, float endAngle, std::string texture,
                                 int width, int height)
{
    Name = std::move(name);
    StartAngle = startAngle;
    EndAngle = endAngle;
    Texture = std::move(texture);
    TextureWidth = width;
    TextureHeight = height;
    // Reads the member because the parameter was moved from above; both lookups need Name to be
    // set first.
    GUIName = Translated("POLICY_NAME_%s", Name);
    CabinetTitle = Translated("GUI_CABINET_%s", Name);
    PMinister = nullptr;
}

void SIM_PolicyGroup::AddPolicy(SIM_Policy* policy)
{
    G_ASSERT(policy != nullptr, "pol");
    // The linear search keeps a single entry per policy, so the list may be walked without meeting
    // one twice.
    if (std::find(Policies.begin(), Policies.end(), policy) == Policies.end()) Policies.push_back(policy);
}

void SIM_PolicyGroup::RemovePolicy(SIM_Policy* policy)
{
    G_ASSERT(policy != nullptr, "ppol");
    // Does nothing when the policy is not listed.
    Policies.remove(policy);
}

void SIM_PolicyGroup::AddSimValue(SIM_SimValue* value)
{
    G_ASSERT(value != nullptr, "psim");
    // Appended without a search, unlike AddPolicy: a value added twice is listed twice, and one
    // RemoveSimValue drops both entries.
    SimValues.push_back(value);
}

void SIM_PolicyGroup::RemoveSimValue(SIM_SimValue* value)
{
    G_ASSERT(value != nullptr, "psim");
    SimValues.remove(value);
}

void SIM_PolicyGroup::AddSituation(SIM_Situation* situation)
{
    G_ASSERT(situation != nullptr, "psit");
    Situations.push_back(situation);
}

void SIM_PolicyGroup::RemoveSituation(SIM_Situation* situation)
{
    G_ASSERT(situation != nullptr, "psit");
    Situations.remove(situation);
}
