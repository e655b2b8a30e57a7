// The achievements: goals collected across all games, checked every turn, kept in "achievements.ini".
#pragma once

/*
 * The catalogue is "data/simulation/achievements.csv", one "#" row per achievement: marker,
 * name, title, icon, description, then one condition per cell ("target,op,value,turns",
 * quoted). A condition tests a neuron's value and its newest history entries (">" at least,
 * "<" at most, "!" a policy not in force), a voter group's share of the electorate
 * ("<group>_perc"), or one of the special conditions worked out in code ("*NAME").
 * Which achievements the player holds is stored in the user folder's "achievements.ini",
 * rewritten whole at every unlock; nothing locks an achievement again.
 *
 * Users: the new-game and load jobs call Initialise (the first one of a run reads the
 * catalogue), the next-turn job calls Check once a turn, all on the worker; the election
 * results and the policy details window call Trigger on the main thread; the achievement
 * screens read the catalogue and GetTotalProgress.
 * Threading: no lock; the worker and the screens never run at once (the loading screen
 * hand-over). An unlock opens its pop-up, which takes the renderer lock itself.
 * Ownership: the catalogue owns its achievements until exit.
 */

#include <memory>
#include <string>
#include <vector>

// One named goal and the conditions that unlock it.
class SIM_Achievement
{
public:
    enum CONDITIONTYPE
    {
        CONDITION_ATLEAST = 0,   // ">"
        CONDITION_ATMOST = 1,    // "<"
        CONDITION_NOTACTIVE = 2, // "!": a policy not in force
        CONDITION_UNKNOWN = 3,   // any other operator: never holds
    };

    struct SIM_ACHCondition
    {
        int Type = CONDITION_ATLEAST;
        std::string Target; // a neuron's name, "<voter group>_perc", or "*SPECIAL"
        int Turns = 0;      // newest history entries that must hold as well
        float Value = 0.0f; // the threshold
    };

    SIM_Achievement() = default;
    // Builds the achievement from one "#" row of the catalogue.
    explicit SIM_Achievement(std::string row);

    // Unlocks a locked achievement whose conditions hold.
    void Check();
    bool ConditionMet(SIM_ACHCondition* condition);
    // Unlocks without testing: pop-up and file rewrite. Callers skip unlocked achievements.
    void Trigger();

    bool BUnlocked = false;
    std::string Icon;                         // texture of its picture
    std::string GUIName;                      // the title, shown as written
    std::string Name;                         // the identifier: the key in "achievements.ini"
    std::string Description;                  // shown as written
    std::vector<SIM_ACHCondition> Conditions; // row order
};

class SIM_Achievements
{
public:
    virtual ~SIM_Achievements() = default;

    // Reads the catalogue and the player's unlocked achievements, once per run.
    void Initialise();
    // Runs every achievement's check, in catalogue order.
    void Check();
    // The first achievement of exactly that name, or null.
    SIM_Achievement* GetByName(std::string const& name);
    // Unlocks the named achievement if it is still locked; an unknown name does nothing.
    void TriggerByName(std::string const& name);
    // The share of the catalogue unlocked, 0..1; 0 for an empty catalogue.
    float GetTotalProgress();
    // Rewrites "achievements.ini": the unlocked achievements, in catalogue order.
    void Save();
    // Evaluates a special condition ("*NAME"); an unknown one never holds.
    bool CheckMet(std::string target);
    // Deletes every achievement; BInitialised stays set.
    void Release();

    std::vector<std::unique_ptr<SIM_Achievement>> Achievements; // catalogue order
    bool BInitialised = false;                                  // the catalogue has been read
};

SIM_Achievements* SIM_GetAchievements();
