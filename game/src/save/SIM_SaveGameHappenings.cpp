// Saved games: the grudges made during play and the state of the events.
#include "GDebugEngine.h"
#include "GUtils.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_LoadGame.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"

#include <string>

// ---- The grudges ----

void SIM_SaveGame::SaveGrudges()
{
    SaveString("<grudges>");
    for (const SIM_Grudge* grudge : SIM_GetGrudgeManager()->Grudges)
    {
        SaveString("<grudge>");
        SaveKeyValue("name", grudge->Name);
        SaveKeyValue("guiname", grudge->GUIName);
        SaveKeyValue("decay", grudge->Decay);
        SaveKeyValue("value", grudge->Value);
        SaveKeyValue("target", grudge->Target);
        SaveString("</grudge>");
    }
    SaveString("</grudges>");
}

void SIM_LoadGame::LoadGrudges()
{
    Seek("grudges", false);
    while (CheckNextTag("grudge"))
    {
        Seek("grudge", false);
        std::string name;
        std::string guiName;
        std::string target;
        float decay = 0.0f;
        float value = 0.0f;
        LoadString(&name, "name");
        LoadString(&guiName, "guiname");
        LoadFloat(&decay, "decay");
        LoadFloat(&value, "value");
        LoadString(&target, "target");
        // A grudge on a neuron this game no longer has would press on nothing: left out.
        const bool hasTarget = Lookup("unknown grudge target", target,
                                      [&] { return SIM_GetSimulation()->GetNeuronByName(target); });
        if (hasTarget) SIM_GetGrudgeManager()->SCR_CreateGrudge(guiName, name, target, value, decay);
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
    LoadInt(&events->TurnsSinceLastEvent, "turnssincelastevent");
    while (CheckNextTag("event"))
    {
        Seek("event", false);
        LoadVar("name");
        FixupGerman();
        SIM_Event* event = Lookup("unknown event", Value, [&] { return events->GetEvent(Value); });
        float value = 0.0f;
        int triggered = 0;
        LoadFloat(&value, "Value");
        LoadInt(&triggered, "triggered");
        if (event)
        {
            event->Value = value;
            event->BTriggered = triggered != 0;
        }
        Seek("/event", false);
    }
    Seek("/events", false);
}
