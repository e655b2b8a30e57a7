// The switches by which scripts (mostly the tutorial) disable features and restrict which buttons respond.
#pragma once

/*
 * Two lists: the features switched off, and the buttons allowed to respond. While the
 * allowed list is not empty only the buttons named in it respond. Scripts fill both lists
 * ("DisableFeature", "EnableFeature", "AddAllowedButton", "ClearAllowedButtons"); the
 * buttons and screens of the toolkit read them.
 *
 * Threading: changed by scripts on the main thread or on the worker during a job, read by
 * the screens while no job runs; never both at once, so no lock.
 */

#include <string>
#include <vector>

class GUI_FeatureManager
{
public:
    // False appends the name to the disabled features; true removes every entry of that name.
    void SetFeatureEnabled(std::string name, bool enabled);
    bool IsFeatureEnabled(std::string const& name) const;
    void AddAllowedButton(std::string name);
    void ClearAllowedButtons();
    // True while the allowed list is empty; otherwise only for a name in it.
    bool IsButtonAllowed(std::string const& name) const;
    // Every feature on again (the tutorial's end).
    void EnableAllFeatures();

    std::vector<std::string> DisabledFeatures; // in the order disabled; repeats kept
    std::vector<std::string> AllowedButtons;   // empty: every button responds
};

GUI_FeatureManager* GUI_GetFeatureManager();
