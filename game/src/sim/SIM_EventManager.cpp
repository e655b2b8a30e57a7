// The events that may strike the country each turn.
#include "SIM_EventManager.h"

#include "APP_DataFiles.h"
#include "GDataLocation.h"
#include "GRandom.h"
#include "SIM_Changelog.h"
#include "SIM_Event.h"
#include "SIM_GameState.h"

#include <vector>

namespace
{
// Keeps the loaded events and picks at most one a turn to fire by itself. Initialise empties the
// manager before it loads, so a second game does not inherit the first one's events or names.
// NextTurn then works on that list with a counter of quiet turns, which only loading and a random
// event set back to 0.
const char* const kEventsPattern = "data/simulation/events/*.txt";
} // namespace

void SIM_EventManager::Initialise()
{
    Release();
    LoadEvents(APP_FindDataFiles(kEventsPattern));
}

void SIM_EventManager::LoadEvents(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        SIM_Event* event = new SIM_Event;
        // The name comes from the file, so the event must be read before its name can be claimed.
        // A refused event is deleted, and its destructor takes it out of the simulation again.
        event->Initialise(file);
        const GDataLocation where(file);
        if (Names.Claim("Event", event->Name))
            Events.push_back(event);
        else
            delete event;
    }
    TurnsSinceLastEvent = 0;
}

void SIM_EventManager::ResolveConnections()
{
    for (SIM_Event* event : Events)
        event->ResolveConnections();
}

void SIM_EventManager::Release()
{
    for (SIM_Event* event : Events)
        delete event;
    Events.clear();
    Names.Clear();
}

SIM_Event* SIM_EventManager::GetEvent(std::string name)
{
    for (SIM_Event* event : Events)
        if (event->Name == name) return event;
    return nullptr;
}

// After a reset the counter reaches 1 and 2 without effect, and the third turn may fire. If
// nothing is strong enough the counter stays up, so the next turn tries again.
void SIM_EventManager::NextTurn()
{
    ++TurnsSinceLastEvent;
    if (TurnsSinceLastEvent < kTurnsBetweenEvents) return;

    const int turn = SIM_GetGameState()->CurrentTurn;
    float best = 0.0f;
    std::vector<SIM_Event*> candidates;
    for (SIM_Event* event : Events)
    {
        // Events that fired before stay candidates: they may happen again.
        if (event->MinimumTurn >= turn || !event->EventPreReqsMet() || event->BSpecial) continue;
        // A higher value throws out the earlier candidates and an equal one joins them: 0.75, 0.8,
        // 0.8 leaves the last two, and chance decides between them.
        if (event->Value > best)
        {
            candidates.assign(1, event);
            best = event->Value;
        }
        else if (event->Value == best)
            candidates.push_back(event);
    }
    if (best < kEventFireThreshold) return;

    SIM_Event* chosen = candidates[GRandom::RandomChoice(static_cast<int>(candidates.size()))];
    chosen->Trigger();
    TurnsSinceLastEvent = 0;
    SIM_GetChangelog()->AddEvent(SIM_ChangeEvent::EVENT, chosen->Name, chosen);
}

SIM_EventManager* SIM_GetEventManager()
{
    static SIM_EventManager instance;
    return &instance;
}
