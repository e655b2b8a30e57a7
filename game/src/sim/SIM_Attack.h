// An attack an organisation may attempt against the government: a plot, an assassination or an action.
#pragma once

/*
 * Read from one file of "data/simulation/attacks"; belongs to one pressure group, whose
 * members, strength and base voter group decide whether it can be attempted. A plot always
 * succeeds, runs its success script and opens the attack report; an assassination succeeds
 * with its own chance unless security stops it (its success script ends the game); an
 * action only costs the group strength. Owned by the attack manager.
 */

#include <string>
#include <vector>

class SIM_PressureGroupBase;

constexpr int kAttackSpacing = 4;              // turns before an attack may be tried again
constexpr int kAttackPrereqTurns = 12;         // a prerequisite plot counts this many turns
constexpr float kMaxSecurityStopChance = 0.9f; // security never stops more than this share

class SIM_Attack
{
public:
    enum ATTACKTYPE
    {
        PLOT = 0,
        ASSASSINATION = 1,
        ACTION = 2
    };

    virtual ~SIM_Attack() = default;

    void Load(std::string file);
    bool IsViable();
    // Every prerequisite attack succeeded (as a plot) within the last 12 turns.
    bool PreReqsMet();
    void Trigger();
    void Success();
    void Failure();

    std::string ProtagonistTexture; // from "protaginist_texture"
    std::string Name;
    std::string GUIName;
    std::string Sound;
    std::string SuccessText;
    std::string FailureText; // kept from the file; no window shows it
    std::string OnSuccess;   // script text or ".txt" file
    std::string OnFailure;
    float SuccessChance = 0.0f; // 0..1
    float Cost = 0.0f;          // strength spent on each attempt
    float MinStrength = 0.0f;
    int MinSize = 0;                         // members the group needs
    SIM_PressureGroupBase* PGroup = nullptr; // not owned; null when the file names no group
    int LastTurn = 0;                        // the turn of the last attempt
    int Type = PLOT;
    std::vector<std::string> Prerequisites; // names of attacks
};
