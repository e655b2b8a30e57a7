// The game held in memory: its turn counter, the statistics it started with, and the steps around a load.
#include "SIM_GameState.h"

#include "SIM_IssueManager.h"
#include "SIM_MinisterManager.h"
#include "SIM_Notices.h"
#include "SIM_PartyManager.h"
#include "SIM_RecordNotices.h"
#include "SIM_ReportManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"

// Hands out the single game state and runs the ordered steps around a load, passing the work on to
// the simulation, its managers and the notices. Traced steps write their name before they start,
// so the last name in the trace is the step that was reached. The inherited values stand apart
// from the load steps: one method records them and another looks them up by name.
SIM_GameState* SIM_GetGameState()
{
    static SIM_GameState state;
    return &state;
}

void SIM_GameState::ReleaseGUI()
{
    SIM_GetNotices()->CloseGameScreen();
}

void SIM_GameState::RebuildGUI()
{
    SIM_GetNotices()->OpenGameScreen();
}

void SIM_GameState::PreLoadGame()
{
    ReleaseGUI();
    SIM_Simulation::Trace("SIM_Simulation::PreLoad");
    SIM_GetSimulation()->PreLoad();
    SIM_Simulation::Trace("SIM_IssueManager::Release");
    // Notices point at objects they don't own, so they are dropped before the load replaces those
    // objects.
    SIM_GetIssueManager()->Release();
    SIM_Simulation::Trace("SIM_Achievements::Initialise");
    SIM_GetRecordNotices()->InitialiseAchievements();
}

void SIM_GameState::PostLoadGame()
{
    SIM_Simulation::Trace("SIM_Simulation::PostLoad");
    SIM_GetSimulation()->PostLoad();
    SIM_Simulation::Trace("SIM_PartyManager::RestoreActivists");
    SIM_GetPartyManager()->RestoreActivists();
    SIM_Simulation::Trace("SIM_ReportManager::Initialise");
    SIM_GetReports()->Initialise();
    SIM_Simulation::Trace("SIM_MinisterManager::PostLoad");
    SIM_GetMinisters()->PostLoad();
}

void SIM_GameState::Release()
{
    SIM_GetNotices()->ReleaseGameScreen();
    SIM_Simulation::Trace("SIM_Simulation::Release");
    SIM_GetSimulation()->Release();
    SIM_Simulation::Trace("SIM_ReportManager::Release");
    SIM_GetReports()->Release();
}

void SIM_GameState::PopulateInheritedValues()
{
    // Without this, values from an earlier game would stay in front and be the ones found.
    InheritedValues.clear();
    for (const SIM_SimValue* value : SIM_GetSimValueManager()->Values)
        if (value->BActive && value->PGroup) InheritedValues.push_back({value->Name, value->Value});
}

float SIM_GameState::GetInheritedValue(std::string name) const
{
    for (const InheritedValue& value : InheritedValues)
        if (value.name == name) return value.value;
    // A statistic recorded at exactly 0 gives the same answer as one that was not recorded.
    return 0.0f;
}
