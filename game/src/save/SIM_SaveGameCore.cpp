// Saved games: the pressure groups, the nine global neurons, the turn, political capital and inherited
// values.
#include "GDebugEngine.h"
#include "SIM_GameState.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"

#include <string>
#include <vector>

namespace
{
// No game lasts a million turns; a larger counter is damage and would overflow as turns pass.
constexpr int kMostTurns = 1000000;

// A global neuron's values are keyed by its index, its history by the index and "_hist".
std::string HistoryKey(const std::string& key)
{
    return key + "_hist";
}

std::vector<SIM_SaveField> TurnFields(SIM_GameState* state)
{
    return {SIM_SaveField::Int("currentturn", &state->CurrentTurn, 0, kMostTurns)};
}

std::vector<SIM_SaveField> CapitalFields(SIM_PoliticalCapital* capital)
{
    return {
        SIM_SaveField::Int("points", &capital->CurrentPoints),
        SIM_SaveField::Int("max", &capital->Cap),
    };
}
} // namespace

// ---- The pressure groups ----

void SIM_SaveGame::SavePressureGroups()
{
    SaveString("<pressuregroups>");
    for (const SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
    {
        SaveString("<pressuregroup>");
        SaveKeyValue("name", group->Name);
        SaveKeyValue("status", group->Status);
        SaveKeyValue("memberslastturn", group->MembersLastTurn);
        SaveKeyValue("threat", group->Threat);
        SaveKeyValue("rawstrength", group->Strength);
        SaveString("</pressuregroup>");
    }
    SaveString("</pressuregroups>");
}

void SIM_LoadGame::LoadPressureGroups()
{
    Seek("pressuregroups", false);
    while (CheckNextTag("pressuregroup"))
    {
        Seek("pressuregroup", false);
        LoadVar("name");
        SIM_PressureGroupBase* group =
            Lookup("unknown pressure group", Value, [&] { return SIM_GetPressureGroups()->GetGroup(Value); });
        int status = 0;
        int members = 0;
        float threat = 0.0f;
        float strength = 0.0f;
        LoadInt(&status, "status");
        LoadInt(&members, "memberslastturn");
        LoadFloat(&threat, "threat");
        LoadFloat(&strength, "rawstrength");
        if (group)
        {
            group->Status = status;
            group->MembersLastTurn = members;
            group->Threat = threat;
            group->Strength = strength;
        }
        Seek("/pressuregroup", false);
    }
    Seek("/pressuregroups", false);
}

// ---- The nine global neurons ("simulation") ----

void SIM_SaveGame::SaveSimulation()
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    SaveString("<simulation>");
    for (int i = 0; i < SIM_Simulation::NUM_GLOBALS; ++i)
    {
        SIM_Neuron* global = simulation->PGlobals[i];
        const std::string key = std::to_string(i);
        SaveKeyValue(key.c_str(), global ? global->Value : 0.0f);
        if (global)
            SaveHistory(global, HistoryKey(key));
        else
            SaveKeyValue(HistoryKey(key).c_str(), "");
    }
    SaveString("</simulation>");
}

void SIM_LoadGame::LoadSimulation()
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    Seek("simulation", false);
    for (int i = 0; i < SIM_Simulation::NUM_GLOBALS; ++i)
    {
        SIM_Neuron* global = simulation->PGlobals[i];
        const std::string key = std::to_string(i);
        float value = 0.0f;
        LoadFloat(&value, key.c_str());
        if (!global)
        {
            LoadVar(HistoryKey(key).c_str());
            continue;
        }
        global->Value = value;
        LoadHistory(global, HistoryKey(key));
        global->UpdateOutputs();
    }
    Seek("/simulation", false);
}

// ---- The turn, political capital and the values inherited from the last game ----

void SIM_SaveGame::SaveGameplay()
{
    SIM_GameState* state = SIM_GetGameState();
    SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
    SaveString("<gameplay>");
    SaveFields(TurnFields(state));
    SaveString("</gameplay>");
    SaveString("<politicalcapital>");
    SaveFields(CapitalFields(capital));
    SaveString("</politicalcapital>");
    SaveString("<inherited>");
    for (const SIM_GameState::InheritedValue& inherited : state->InheritedValues)
    {
        SaveString("<ival>");
        SaveKeyValue("name", inherited.name);
        SaveKeyValue("val", inherited.value);
        SaveString("</ival>");
    }
    SaveString("</inherited>");
}

void SIM_LoadGame::LoadGameplay()
{
    SIM_GameState* state = SIM_GetGameState();
    SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
    Seek("gameplay", false);
    LoadFields(TurnFields(state));
    Seek("/gameplay", false);
    Seek("politicalcapital", false);
    LoadFields(CapitalFields(capital));
    Seek("/politicalcapital", false);
    state->InheritedValues.clear();
    Seek("inherited", false);
    while (CheckNextTag("ival"))
    {
        Seek("ival", false);
        SIM_GameState::InheritedValue inherited;
        LoadString(&inherited.name, "name");
        LoadFloat(&inherited.value, "val");
        state->InheritedValues.push_back(inherited);
        Seek("/ival", false);
    }
    Seek("/inherited", false);
}
