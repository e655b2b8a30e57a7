// An attack an organisation may attempt against the government: a plot, an assassination or an action.
#include "SIM_Attack.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "IniLoader.h"
#include "SIM_Changelog.h"
#include "SIM_GameState.h"
#include "SIM_Neuron.h"
#include "SIM_Notices.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_RecordNotices.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterType.h"

#include <algorithm>
#include <string>

// Reads an attack from its file, decides whether it may be tried now, and carries out the attempt.
// Load fills the fields and finds the pressure group; IsViable tests them against the current turn
// and the group's state. Trigger doesn't repeat those tests, so callers must ask IsViable first.
// It records the turn, charges the group and, by type, ends in Success or Failure, which run the
// scripts from the file. LastTurn links one attempt to the next through IsViable.
void SIM_Attack::Load(std::string file)
{
    IniLoader config;
    config.LoadSection("config", file.c_str());
    Name = config.GetValue("Name");
    GUIName = config.GetValue("GUIName");
    const std::string usedBy = config.GetValue("UsedBy");
    Cost = config.GetValueF("Cost", 0.0f);
    MinStrength = config.GetValueF("MinStrength", 0.0f);
    SuccessChance = config.GetValueF("SuccessChance", 0.0f);
    MinSize = config.GetValueI("MinSize");
    SuccessText = config.GetValue("SuccessText");
    FailureText = config.GetValue("FailureText");
    OnSuccess = config.GetValue("OnSuccess");
    OnFailure = config.GetValue("OnFailure");
    Sound = config.GetValue("GUISound");
    ProtagonistTexture = config.GetValue("protaginist_texture");
    const std::string type = config.GetValue("Type");
    // The match is exact; a missing or different type makes the attack a plot.
    if (type == "ASSASSINATION")
        Type = ASSASSINATION;
    else if (type == "ACTION")
        Type = ACTION;
    else
        Type = PLOT;

    // The pressure groups must be loaded before the attacks, or this lookup finds none.
    PGroup = SIM_GetPressureGroups()->GetGroup(usedBy);
    G_ASSERT(PGroup != nullptr, "Could not find Pressure Group: %s", usedBy.c_str());

    IniLoader prereqs;
    // Only the keys count as attack names, their values are ignored. Without this section the list
    // stays empty and PreReqsMet returns true.
    if (prereqs.LoadSection("prereqs", file.c_str()))
        for (const IniEntry* entry : prereqs.Entries)
            Prerequisites.emplace_back(entry->key);
}

bool SIM_Attack::IsViable()
{
    // An attempt on turn 10 blocks turns 11 to 13 and allows 14. As LastTurn starts at 0, a new
    // attack also waits until turn 4.
    if (SIM_GetGameState()->CurrentTurn - LastTurn < kAttackSpacing) return false;
    if (!PGroup) return false;
    if (PGroup->GetMembership() < MinSize) return false;
    if (PGroup->Strength < MinStrength) return false;
    // A group without its voter group is broken data: it makes no attack.
    if (!PGroup->PBaseGroup) return false;
    // Reaching the limit exactly already blocks the attack, while the size and strength minimums
    // above are met by an equal value.
    if (PGroup->PBaseGroup->Value >= SIM_GetSimConfig()->Get("ATTACK_BLOCKED_ABOVE")) return false;
    return PreReqsMet();
}

bool SIM_Attack::PreReqsMet()
{
    for (const std::string& name : Prerequisites)
        if (!SIM_GetChangelog()->HasEvent(SIM_ChangeEvent::ATTACK, name, kAttackPrereqTurns)) return false;
    return true;
}

void SIM_Attack::Trigger()
{
    // The turn and the cost are booked before the outcome is known, so a failed attempt also uses
    // up strength and starts the waiting time.
    LastTurn = SIM_GetGameState()->CurrentTurn;
    if (PGroup) PGroup->SpendStrength(Cost);
    switch (Type)
    {
    case PLOT:
        Success();
        SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::ATTACK, Name, this);
        break;
    case ASSASSINATION:
    {
        const SIM_Neuron* security = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_SECURITY];
        // A security value of 0.95 counts as 0.9, and a missing one as 0, which stops nothing.
        const float stopChance = std::min(kMaxSecurityStopChance, security ? security->Value : 0.0f);
        // Two separate rolls: with a success chance of 0.5 and a stop chance of 0.5, one attempt
        // in four succeeds on average. Security is rolled only after the attack's own chance has
        // come up.
        if (!GRandom::IsChance(SuccessChance))
            Failure();
        else if (GRandom::IsChance(stopChance))
            Failure();
        else
            Success();
        break;
    }
    // An action ends here: no script runs and no event is logged.
    default:
        break;
    }
}

void SIM_Attack::Success()
{
    SIM_GetScript()->RunScript(OnSuccess);
    if (Type != PLOT) return;
    // The turn runs on the worker; the report is a window (opened under the renderer lock).
    SIM_GetNotices()->ShowPlotReport(this);
}

void SIM_Attack::Failure()
{
    SIM_GetScript()->RunScript(OnFailure);
    // Counted only for an assassination, whether its own roll failed or security stopped it.
    if (Type == ASSASSINATION) SIM_GetRecordNotices()->ChangeStatistic("ASSASSINATIONS_SURVIVED", 1.0f);
}
