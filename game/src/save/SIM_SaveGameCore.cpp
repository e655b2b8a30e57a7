// Saved games: the pressure groups, the nine global neurons, the turn, political capital and inherited
// values.
#include "GDebugEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"

#include <string>

// ---- Section 16: pressuregroups ----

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
        SIM_PressureGroupBase* group = SIM_GetPressureGroups()->GetGroup(Value);
        GAssert(group != nullptr, __FILE__, __LINE__, "pgroup");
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

// ---- Section 17: simulation ----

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
            SaveHistory(global, key + "_hist");
        else
            SaveKeyValue((key + "_hist").c_str(), "");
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
            LoadVar((key + "_hist").c_str());
            continue;
        }
        global->Value = value;
        LoadHistory(global, key + "_hist");
        global->UpdateOutputs();
    }
    Seek("/simulation", false);
}

// ---- Section 19: gameplay, politicalcapital, inherited ----

void SIM_SaveGame::SaveGameplay()
{
    SIM_Gameplay* gameplay = SIM_GetGameplay();
    SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
    SaveString("<gameplay>");
    SaveKeyValue("currentturn", gameplay->CurrentTurn);
    SaveString("</gameplay>");
    SaveString("<politicalcapital>");
    SaveKeyValue("points", capital->CurrentPoints);
    SaveKeyValue("max", capital->Cap);
    SaveString("</politicalcapital>");
    SaveString("<inherited>");
    for (const SIM_Gameplay::InheritedValue& inherited : gameplay->InheritedValues)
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
    SIM_Gameplay* gameplay = SIM_GetGameplay();
    SIM_PoliticalCapital* capital = SIM_GetPoliticalCapital();
    Seek("gameplay", false);
    LoadInt(&gameplay->CurrentTurn, "currentturn");
    Seek("/gameplay", false);
    Seek("politicalcapital", false);
    LoadInt(&capital->CurrentPoints, "points");
    LoadInt(&capital->Cap, "max");
    Seek("/politicalcapital", false);
    gameplay->InheritedValues.clear();
    Seek("inherited", false);
    while (CheckNextTag("ival"))
    {
        Seek("ival", false);
        SIM_Gameplay::InheritedValue inherited;
        LoadString(&inherited.name, "name");
        LoadFloat(&inherited.value, "val");
        gameplay->InheritedValues.push_back(inherited);
        Seek("/ival", false);
    }
    Seek("/inherited", false);
}
