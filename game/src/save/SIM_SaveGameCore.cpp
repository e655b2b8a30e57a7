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
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterFactory.h"

#include <cfloat>
#include <set>
#include <string>
#include <vector>

namespace
{
using SIM_SaveLimits::kMostTurns;

// A global neuron's values are keyed by its index, its history by the index and "_hist".
std::string HistoryKey(const std::string& key)
{
    return key + "_hist";
}

// SaveGameplay and LoadGameplay both build this table, so a key and its range are set once for the
// two directions. The entry points into the live state: saving reads through the pointer and
// loading writes through it.
std::vector<SIM_SaveField> TurnFields(SIM_GameState* state)
{
    return {SIM_SaveField::Int("currentturn", &state->CurrentTurn, 0, kMostTurns)};
}

// A group's figures after its name; threat and strength are never below 0.
std::vector<SIM_SaveField> GroupFields(SIM_PressureGroupBase* group)
{
    // The order here is the order of the lines in the file, for writer and reader alike. The
    // status range relies on STATUS_GREW and STATUS_UNCHANGED being the lowest and highest status
    // values.
    return {
        SIM_SaveField::Int("status", &group->Status, SIM_PressureGroupBase::STATUS_GREW,
                           SIM_PressureGroupBase::STATUS_UNCHANGED),
        SIM_SaveField::Int("memberslastturn", &group->MembersLastTurn, 0, kVoterPoolSize),
        SIM_SaveField::Float("threat", &group->Threat, 0.0, FLT_MAX),
        SIM_SaveField::Float("rawstrength", &group->Strength, 0.0, FLT_MAX),
    };
}

// Points and cap are each checked against the same fixed range; neither entry depends on the
// other.
std::vector<SIM_SaveField> CapitalFields(SIM_PoliticalCapital* capital)
{
    return {
        SIM_SaveField::Int("points", &capital->CurrentPoints, 0, SIM_SaveLimits::kMostCapitalPoints),
        SIM_SaveField::Int("max", &capital->Cap, 0, SIM_SaveLimits::kMostCapitalPoints),
    };
}
} // namespace

// ---- The pressure groups ----

void SIM_SaveGame::SavePressureGroups()
{
    SaveString("<pressuregroups>");
    for (SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
    {
        SaveString("<pressuregroup>");
        // The name goes first because the reader must find the group before it has an object to
        // load the figures into.
        SaveKeyValue("name", group->Name);
        SaveFields(GroupFields(group));
        SaveString("</pressuregroup>");
    }
    SaveString("</pressuregroups>");
}

// Fills groups that already exist and creates none. A group without a record in the file is not
// touched here.
void SIM_LoadGame::LoadPressureGroups()
{
    Seek("pressuregroups", false);
    std::set<const void*> read; // a group's record comes once
    while (CheckNextTag("pressuregroup"))
    {
        Seek("pressuregroup", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        // LoadVar has left the name in Value, which serves both as the text of a report and as the
        // search key.
        SIM_PressureGroupBase* group =
            Lookup("unknown pressure group", Value, [&] { return SIM_GetPressureGroups()->GetGroup(Value); });
        // The first record of a group wins. A later one, or one of an unknown group, has its
        // figures left unread, and the seek below moves past them to the closing tag.
        if (group && Unique(read, group, "duplicate record", group->Name)) LoadFields(GroupFields(group));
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
        // Slot 3, for example, gives the lines "3" and "3_hist". An empty slot still writes both,
        // as 0 and an empty text, so the reader finds the same keys whichever slots are filled.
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
        if (!global)
        {
            // Reads the slot's two lines and drops them, so that the next index starts at its own
            // key.
            LoadVar(key.c_str());
            LoadVar(HistoryKey(key).c_str());
            continue;
        }
        LoadField(SIM_SaveField::Float(key.c_str(), &global->Value, global->Min, global->Max));
        LoadHistory(global, HistoryKey(key));
        // Runs only after the value and its history are in place, so the outputs are worked out
        // from the loaded state.
        global->UpdateOutputs();
    }
    Seek("/simulation", false);
}

// ---- The turn, political capital and the values inherited from the last game ----

void SIM_SaveGame::SaveGameplay()
{
    // Writes three sections in a row, which LoadGameplay reads back in this same order.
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
    // Without this the loaded values would be added to those of the game before, and the count
    // that Room checks below would start too high.
    state->InheritedValues.clear();
    std::set<const void*> read; // a statistic's value comes once
    Seek("inherited", false);
    while (CheckNextTag("ival"))
    {
        Seek("ival", false);
        if (!Room("more inherited values than a game holds", state->InheritedValues.size(),
                  SIM_SaveLimits::kMostInherited))
        {
            // A record over the limit is skipped, not the rest of the list: the loop goes on to
            // the last record, so the closing tag is still reached in order.
            Seek("/ival", false);
            continue;
        }
        SIM_GameState::InheritedValue inherited;
        // The name must be read before the value, since the statistic it names supplies the range
        // and the fallback.
        LoadString(&inherited.name, "name");
        // The value a statistic had at the start: in the statistic's range, and once a statistic.
        // One this game lacks would name no row of the polls' changes.
        SIM_SimValue* value = Lookup("unknown statistic", inherited.name,
                                     [&] { return SIM_GetSimValueManager()->GetSimValue(inherited.name); });
        if (value && Unique(read, value, "duplicate record", value->Name))
        {
            // A value refused reads as no change since the start.
            inherited.value = value->Value;
            LoadField(SIM_SaveField::Float("val", &inherited.value, value->Min, value->Max));
            state->InheritedValues.push_back(inherited);
        }
        Seek("/ival", false);
    }
    Seek("/inherited", false);
}
