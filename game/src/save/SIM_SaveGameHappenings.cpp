// Saved games: the grudges made during play and the state of the events.
#include "GDebugEngine.h"
#include "GUtils.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_LoadGame.h"
#include "SIM_NeuralEffect.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
// A grudge's figures. Its value acts on its target as any neuron's does, within -1 to 1; the
// decay multiplies the value every turn, so above 1 the grudge would grow without end.
std::vector<SIM_SaveField> GrudgeFields(float* decay, float* value)
{
    return {
        SIM_SaveField::Float("decay", decay, 0.0, 1.0),
        SIM_SaveField::Float("value", value, -1.0, 1.0),
    };
}

// Where a grudge's effect sits among its target's inputs, -1 without one. A target adds its
// inputs in this order, and a sum in another order may end a hair apart: a new game makes the
// cabinet's grudges before the tables' links, the reader after them.
int InputPosition(const SIM_Grudge* grudge)
{
    if (grudge->Outputs.empty() || !grudge->Outputs.front()->PTarget) return -1;
    const std::vector<SIM_NeuralEffect*>& inputs = grudge->Outputs.front()->PTarget->Inputs;
    const auto at = std::find(inputs.begin(), inputs.end(), grudge->Outputs.front());
    return at == inputs.end() ? -1 : static_cast<int>(at - inputs.begin());
}

// Moves the grudge's effect, just appended to its target's inputs, back to the saved place.
// Grudges are read in the order they were made, which is their order among any target's
// inputs, so each one's place is already filled up to it.
void MoveToPosition(SIM_Grudge* grudge, int position)
{
    if (position < 0 || grudge->Outputs.empty() || !grudge->Outputs.front()->PTarget) return;
    std::vector<SIM_NeuralEffect*>& inputs = grudge->Outputs.front()->PTarget->Inputs;
    if (inputs.empty() || inputs.back() != grudge->Outputs.front()) return;
    const auto to =
        inputs.begin() + std::min<std::ptrdiff_t>(position, static_cast<std::ptrdiff_t>(inputs.size()) - 1);
    std::rotate(to, inputs.end() - 1, inputs.end());
}
} // namespace

// ---- The grudges ----

void SIM_SaveGame::SaveGrudges()
{
    SaveString("<grudges>");
    for (const SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
    {
        SaveString("<grudge>");
        SaveKeyValue("name", grudge->Name);
        SaveKeyValue("guiname", grudge->GUIName);
        float decay = grudge->Decay;
        float value = grudge->Value;
        SaveFields(GrudgeFields(&decay, &value));
        SaveKeyValue("target", grudge->Target);
        SaveKeyValue("at", InputPosition(grudge));
        SaveString("</grudge>");
    }
    SaveString("</grudges>");
}

void SIM_LoadGame::LoadGrudges()
{
    Seek("grudges", false);
    int grudges = 0;
    while (CheckNextTag("grudge"))
    {
        Seek("grudge", false);
        if (!Room("more grudges than a game holds", grudges++, SIM_SaveLimits::kMostGrudges))
        {
            Seek("/grudge", false);
            continue;
        }
        std::string name;
        std::string guiName;
        std::string target;
        float decay = 0.0f;
        float value = 0.0f;
        LoadString(&name, "name");
        LoadString(&guiName, "guiname");
        LoadFields(GrudgeFields(&decay, &value));
        LoadString(&target, "target");
        // Older saves have no place: their grudges act last on their targets.
        int position = -1;
        if (CheckNextTag("at")) LoadInt(&position, "at");
        // A grudge on a neuron this game no longer has would press on nothing: left out.
        const bool hasTarget = Lookup("unknown grudge target", target,
                                      [&] { return SIM_GetSimulation()->GetNeuronByName(target); });
        if (hasTarget)
            MoveToPosition(SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName, name, target, value, decay),
                           position);
        Seek("/grudge", false);
    }
    Seek("/grudges", false);
}

// ---- The events ----

void SIM_SaveGame::SaveEvents()
{
    SIM_EventManager* events = SIM_GetEventManager();
    SaveString("<events>");
    SaveKeyValue("turnssincelastevent", events->TurnsSinceLastEvent);
    for (const SIM_Event* event : events->Events)
    {
        SaveString("<event>");
        SaveKeyValue("name", event->Name);
        SaveKeyValue("Value", event->Value);
        SaveKeyValue("triggered", event->BTriggered ? 1 : 0);
        SaveString("</event>");
    }
    SaveString("</events>");
}

void SIM_LoadGame::LoadEvents()
{
    SIM_EventManager* events = SIM_GetEventManager();
    Seek("events", false);
    LoadField(SIM_SaveField::Int("turnssincelastevent", &events->TurnsSinceLastEvent, 0,
                                 SIM_SaveLimits::kMostTurns));
    std::set<const void*> read; // an event's record comes once
    while (CheckNextTag("event"))
    {
        Seek("event", false);
        LoadVar("name", SIM_SaveLimits::kLongestName);
        FixupGerman();
        SIM_Event* event = Lookup("unknown event", Value, [&] { return events->GetEvent(Value); });
        if (event && Unique(read, event, "duplicate record", event->Name))
        {
            int triggered = event->BTriggered ? 1 : 0;
            LoadFields({SIM_SaveField::Float("Value", &event->Value, event->Min, event->Max),
                        SIM_SaveField::Int("triggered", &triggered, 0, 1)});
            event->BTriggered = triggered != 0;
        }
        Seek("/event", false);
    }
    Seek("/events", false);
}
