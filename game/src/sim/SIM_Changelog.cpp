// The history of changes in the country: what changed, how, in which turn, and which neurons it acts on.
#include "SIM_Changelog.h"

#include "GDebugEngine.h"
#include "SIM_Dilemma.h"
#include "SIM_Event.h"
#include "SIM_GameState.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Script.h"

#include <algorithm>

namespace
{
// The scripts a resignation and a firing run; their grudges mark what those changes act on.
constexpr const char* kResignScript = "data/simulation/scripts/minister_resigns.txt";
constexpr const char* kFireScript = "data/simulation/scripts/fire_minister.txt";

// Kinds whose object is a neuron: their record names the neurons the change moves.
bool TargetsAreOutputs(SIM_ChangeEvent::CHANGETYPE type)
{
    // AddEvent casts its untyped object to SIM_Neuron for the kinds listed here, so a kind may
    // join them only if its callers pass a neuron.
    switch (type)
    {
    case SIM_ChangeEvent::POLICY_INTRODUCED:
    case SIM_ChangeEvent::POLICY_CANCELLED:
    case SIM_ChangeEvent::SLIDER_RAISED:
    case SIM_ChangeEvent::SLIDER_LOWERED:
    case SIM_ChangeEvent::SITUATION_STARTED:
    case SIM_ChangeEvent::SITUATION_ENDED:
        return true;
    default:
        return false;
    }
}
} // namespace

bool SIM_ChangeEvent::HasTarget(std::string target) const
{
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

void SIM_Changelog::AddEvent(SIM_ChangeEvent::CHANGETYPE type, std::string name, void* object)
{
    SIM_ChangeEvent record;
    record.name = std::move(name);
    record.type = type;
    record.turn = SIM_GetGameState()->CurrentTurn;
    // Stored before the object is looked at, so a change without an object still leaves a record,
    // with an empty target list.
    Events.push_back(std::move(record));
    if (!object) return;
    // Points into the vector, where another append could move the elements, so nothing may be
    // added to Events until the targets are filled in.
    SIM_ChangeEvent* added = &Events.back();
    if (TargetsAreOutputs(type))
    {
        // A cast from void* neither checks nor adjusts the address, so the caller must have passed
        // a SIM_Neuron pointer, not one to a derived class that might start elsewhere.
        const SIM_Neuron* neuron = static_cast<const SIM_Neuron*>(object);
        for (const SIM_NeuralEffect* effect : neuron->Outputs)
            if (effect->PTarget) added->targets.push_back(effect->PTarget->Name);
    }
    else if (type == SIM_ChangeEvent::MINISTER_RESIGNED)
        AddTargetsFromScript(kResignScript, added);
    else if (type == SIM_ChangeEvent::MINISTER_FIRED)
        AddTargetsFromScript(kFireScript, added);
    else if (type == SIM_ChangeEvent::EVENT)
        AddTargetsFromScript(static_cast<const SIM_Event*>(object)->OnImplement, added);
    else if (type == SIM_ChangeEvent::DILEMMA_OPTION)
        AddTargetsFromScript(static_cast<const SIM_DilemmaOption*>(object)->OnImplement, added);
}

void SIM_Changelog::AddTargetsFromScript(std::string script, SIM_ChangeEvent* record)
{
    // A null record is reported and then skipped, so the script is not searched for it.
    G_ASSERT(record != nullptr, "pevent");
    if (record) SIM_GetScript()->StoreTargets(script, record);
}

bool SIM_Changelog::HasEvent(SIM_ChangeEvent::CHANGETYPE type, std::string name, int turns)
{
    const int now = SIM_GetGameState()->CurrentTurn;
    // The limit is inclusive: in turn 20 with a limit of 4, a record from turn 16 matches and one
    // from turn 15 does not. The value -1 skips the age test.
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
        if (it->type == type && it->name == name && (turns == -1 || now - it->turn <= turns)) return true;
    return false;
}

SIM_ChangeEvent* SIM_Changelog::GetLastEvent(SIM_ChangeEvent::CHANGETYPE type)
{
    // Records are appended as changes happen, so the first match from the back is the newest.
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
        if (it->type == type) return &*it;
    return nullptr;
}

void SIM_Changelog::Clear()
{
    Events.clear();
}

SIM_Changelog* SIM_GetChangelog()
{
    static SIM_Changelog instance;
    return &instance;
}
