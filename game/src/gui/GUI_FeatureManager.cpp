// The switches by which scripts (mostly the tutorial) disable features and restrict which buttons respond.
#include "GUI_FeatureManager.h"

#include <algorithm>

// Keeps two name lists with opposite defaults: a feature is on unless listed, while buttons are
// unrestricted until the allowed list gets its first name. Names are compared exactly, including
// case.
void GUI_FeatureManager::SetFeatureEnabled(std::string name, bool enabled)
{
    if (!enabled)
    {
        DisabledFeatures.push_back(std::move(name));
        return;
    }
    // std::remove only moves the kept names forward; erase then cuts off the tail, so a feature
    // disabled twice is on after one call.
    DisabledFeatures.erase(std::remove(DisabledFeatures.begin(), DisabledFeatures.end(), name),
                           DisabledFeatures.end());
}

bool GUI_FeatureManager::IsFeatureEnabled(std::string const& name) const
{
    return std::find(DisabledFeatures.begin(), DisabledFeatures.end(), name) == DisabledFeatures.end();
}

void GUI_FeatureManager::AddAllowedButton(std::string name)
{
    AllowedButtons.push_back(std::move(name));
}

void GUI_FeatureManager::ClearAllowedButtons()
{
    AllowedButtons.clear();
}

bool GUI_FeatureManager::IsButtonAllowed(std::string const& name) const
{
    return AllowedButtons.empty() ||
           std::find(AllowedButtons.begin(), AllowedButtons.end(), name) != AllowedButtons.end();
}

void GUI_FeatureManager::EnableAllFeatures()
{
    DisabledFeatures.clear();
}

GUI_FeatureManager* GUI_GetFeatureManager()
{
    // Built on the first call and shared by all callers.
    static GUI_FeatureManager instance;
    return &instance;
}
