// A simulated quantity: a named value recalculated each turn from the effects that point into it.
#include "SIM_Neuron.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Simulation.h"

#include <algorithm>
#include <cstdio>

// Keeps the graph of named values linked by effects, and computes each value from its inputs.
// Neurons enter All when constructed, and data cells then find each other by name there, so the
// neurons a cell names must exist before it is read. CalculateValue combines the incoming effects,
// bounds the result and pushes it into the outgoing ones, whose targets pick it up at their own
// next calculation. Deleting a neuron unlinks its effects at both ends before they go back to the
// pool.
std::list<SIM_Neuron*> SIM_Neuron::All;
// While set, destructors skip all unlinking, so a destroyed neuron's pointer stays in All and in
// its neighbours' lists.
bool SIM_Neuron::BIgnoreAll = false;
// Goes up whenever the code below empties a neuron's Inputs, so a changed count means that effect
// pointers gathered earlier may be stale.
unsigned long SIM_Neuron::InputsRemoved = 0;

namespace
{
// Passes the drawn number through unchanged, as x times 1.
const char* const kRandomEquation = "0+(1.0*x)";

// Frees an effect that has been unlinked from both of its neurons.
void DiscardEffect(SIM_NeuralEffect* effect)
{
    // Off the simulation's list first: once the slot is free, CreateEffect may hand it out again
    // and OnCreate would list the same effect a second time.
    SIM_GetSimulation()->RemoveNeuralEffect(effect);
    SIM_GetNeuralFactory()->DeleteEffect(effect);
}
} // namespace

SIM_Neuron::SIM_Neuron()
{
    All.push_back(this);
}

SIM_Neuron::~SIM_Neuron()
{
    if (BIgnoreAll) return;
    DeleteMidSimulation();
    All.remove(this);
}

// Can run again from the destructor after an explicit call, as the link lists are empty by then.
void SIM_Neuron::DeleteMidSimulation()
{
    // Outputs first: an effect from this neuron into itself leaves Inputs here as well.
    std::vector<SIM_NeuralEffect*> outputs;
    // Swapped into a local list so that the RemoveInput and RemoveOutput calls cannot change the
    // list being walked.
    outputs.swap(Outputs);
    for (SIM_NeuralEffect* effect : outputs)
    {
        if (effect->PTarget) effect->PTarget->RemoveInput(effect);
        DiscardEffect(effect);
    }
    // Effects into this neuron would otherwise stay in their hosts' outputs, pointing here.
    std::vector<SIM_NeuralEffect*> inputs;
    inputs.swap(Inputs);
    ++InputsRemoved;
    for (SIM_NeuralEffect* effect : inputs)
    {
        if (effect->PHost) effect->PHost->RemoveOutput(effect);
        DiscardEffect(effect);
    }
    SIM_GetSimulation()->RemoveNeuron(this);
}

// Drops the pointers without freeing the effects or telling the neurons at the other ends. The
// effects have to be released separately, as SIM_NeuralFactory::Clear does for the whole pool.
void SIM_Neuron::ForgetLinks()
{
    Outputs.clear();
    Inputs.clear();
    ++InputsRemoved;
    PreRequisites.clear();
}

bool SIM_Neuron::IsApplicable(SIM_NeuralEffect*)
{
    return true;
}

bool SIM_Neuron::PreRequisitesOk() const
{
    // True for an empty list, so a neuron without prerequisites is never held at zero.
    return std::all_of(PreRequisites.begin(), PreRequisites.end(),
                       [](const SIM_Neuron* n) { return n->BActive; });
}

// Mode 1 multiplies the inputs and other modes add them; Base is added afterwards in both. Effects
// of 0.5 and 0.8 with a Base of 0.2 give 0.6 as a product and 1.5 as a sum, before the limits.
float SIM_Neuron::CalculateValue()
{
    const bool product = Mode == 1;
    Value = product ? 1.0f : 0.0f;
    for (SIM_NeuralEffect* effect : Inputs)
    {
        if (!IsApplicable(effect)) continue;
        if (product)
        {
            // An inactive host is left out of a product rather than zeroing it.
            if (effect->PHost->BActive) Value *= effect->GetEffect();
        }
        else
            Value += effect->GetEffect();
    }
    Value += Base;
    // Comes before the limits, so a neuron with a Min above 0 rests at Min, not at 0, while a
    // prerequisite is inactive.
    if (!PreRequisitesOk()) Value = 0.0f;
    if (Value < Min) Value = Min;
    if (Value > Max) Value = Max;
    // Only after the limits, so the outgoing effects see the final value.
    UpdateOutputs();
    return Value;
}

// An effect with a delay only learns its new goal here; its throttle moves in NextTurn.
void SIM_Neuron::UpdateOutputs()
{
    for (SIM_NeuralEffect* effect : Outputs)
    {
        effect->SetDesiredOutputThrottle(Value);
        effect->CalculateCurrentEffect();
    }
}

// Returns the first match in list order when several effects share a host.
SIM_NeuralEffect* SIM_Neuron::GetInputFromHost(SIM_Neuron* host) const
{
    for (SIM_NeuralEffect* effect : Inputs)
        if (effect->PHost == host) return effect;
    return nullptr;
}

SIM_NeuralEffect* SIM_Neuron::GetInputFromName(const std::string& name) const
{
    for (SIM_NeuralEffect* effect : Inputs)
        if (effect->PHost && effect->PHost->Name == name) return effect;
    return nullptr;
}

// Walks the list in creation order and needs an exact match, so the oldest of several neurons with
// the same name is found.
SIM_Neuron* SIM_Neuron::GetNeuronFromName(const std::string& name)
{
    for (SIM_Neuron* neuron : All)
        if (neuron->Name == name) return neuron;
    G_WARNING("Failed to find neuron");
    return nullptr;
}

// A cell is "host,equation" with an optional inertia, such as "Host,0+(0.25*x),4", or starts with
// one of three reserved words. A cell without a comma, empty ones included, is skipped without a
// report.
void SIM_Neuron::AddInputFromString(const std::string& cell)
{
    if (cell.find(',') == std::string::npos) return;
    CSV csv;
    csv.Initialise(cell.c_str(), ',');
    const std::string first = csv.GetNextString();
    SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
    if (first == "_random_")
    {
        const float lower = csv.GetNextFloat();
        const float upper = csv.GetNextFloat();
        // Taken before the random neuron is made, so a full pool leaves no source neuron without
        // an effect.
        SIM_NeuralEffect* effect = factory->CreateEffect();
        if (!effect) return; // a full pool has reported it
        SIM_RandomNeuron* source = new SIM_RandomNeuron(lower, upper);
        effect->Initialise(source, this, 1.0f, 1.0f);
        effect->SetFunction(kRandomEquation);
        return;
    }
    if (first == "_default_")
    {
        // Sets the constant part of the value and uses no effect; a later "_default_" cell
        // replaces an earlier one.
        Base = csv.GetNextFloat();
        return;
    }
    if (first == "_prereq_")
    {
        SIM_Neuron* neuron = GetNeuronFromName(csv.GetNextString());
        G_ASSERT(neuron != nullptr, "pneuron");
        // A prerequisite only gates the value through its active flag; its own value does not
        // enter the sum.
        if (neuron) PreRequisites.push_back(neuron);
        return;
    }
    // A full pool refuses the effect: the host is not looked for among every neuron.
    if (factory->IsFull())
    {
        factory->Refuse();
        return;
    }
    SIM_Neuron* host = GetNeuronFromName(first);
    if (!host)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "Failed to find %s for %s,", first.c_str(), Name.c_str());
        G_ERROR(text);
        return;
    }
    const std::string equation = csv.GetNextString();
    const int inertia = csv.Finished() ? 0 : csv.GetNextInt();
    SIM_NeuralEffect* effect = factory->CreateEffect();
    if (!effect) return; // a full pool has reported it
    // The input starts at 0 and takes the host's value when the host next updates its outputs.
    effect->Initialise(host, this, 1.0f, 0.0f);
    effect->SetFunction(equation.c_str());
    if (inertia != 0) effect->SetInertialDrag(inertia);
}

void SIM_Neuron::AddInputsFromCells(const std::vector<std::string>& cells,
                                    const std::vector<GDataPlace>& places)
{
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // Lives until the cell has been read, so a report raised meanwhile, such as the factory's
        // Refuse, can ask GDataLocation::Current() for the file.
        const GDataLocation where(i < places.size() ? places[i] : GDataPlace{});
        AddInputFromString(cells[i]);
    }
}

// The mirror of AddInputFromString: here this neuron is the host and the cell names the target.
// The reserved words have no special meaning.
void SIM_Neuron::AddEffectFromString(std::string cell)
{
    if (cell.find(',') == std::string::npos) return;
    CSV csv;
    csv.Initialise(cell.c_str(), ',');
    const std::string targetName = csv.GetNextString();
    SIM_NeuralFactory* factory = SIM_GetNeuralFactory();
    if (factory->IsFull())
    {
        factory->Refuse();
        return;
    }
    SIM_Neuron* target = GetNeuronFromName(targetName);
    if (!target)
    {
        // Data may name statistics a mission leaves out: not an error.
        char text[256];
        std::snprintf(text, sizeof(text), "Failed to find %s for %s,", targetName.c_str(), Name.c_str());
        G_WARNING(text);
        return;
    }
    const std::string equation = csv.GetNextString();
    const int inertia = csv.Finished() ? 0 : csv.GetNextInt();
    SIM_NeuralEffect* effect = factory->CreateEffect();
    if (!effect) return; // a full pool has reported it
    effect->Initialise(this, target, 1.0f, 0.0f);
    effect->SetFunction(equation.c_str());
    if (inertia != 0) effect->SetInertialDrag(inertia);
}

void SIM_Neuron::UpdateHistory()
{
    // Shifts both arrays together from the oldest end, so entry i of each describes the same turn.
    // Inertial effects rely on the flags to decide which of their own entries count.
    for (int i = kNeuronHistory - 1; i > 0; --i)
    {
        History[i] = History[i - 1];
        ActiveHistory[i] = ActiveHistory[i - 1];
    }
    // Histories are drawn on -1..1 charts, so wider ranges (the year counter) are clamped.
    History[0] = std::clamp(Value, -1.0f, 1.0f);
    ActiveHistory[0] = BActive;
}

void SIM_Neuron::SetHistory(int i, float v)
{
    // An index outside the history is ignored; the matching active flag is not touched.
    if (i >= 0 && i < kNeuronHistory) History[i] = v;
}

// Invents a flat past from the present value, or an inactive past of zeros when the neuron is off.
void SIM_Neuron::BackProjectHistory(float noise)
{
    for (int i = 0; i < kNeuronHistory; ++i)
    {
        if (BActive)
        {
            History[i] = Value;
            // Each entry gets its own draw. Without noise no random number is used, so the
            // sequence is left as it was.
            if (noise > 0.0f) History[i] += GRandom::RandReal(-noise, noise);
            ActiveHistory[i] = true;
        }
        else
        {
            History[i] = 0.0f;
            ActiveHistory[i] = false;
        }
    }
}

SIM_RandomNeuron::SIM_RandomNeuron(float lower, float upper) : Upper(upper), Lower(lower)
{
    // All random neurons share this name, so a lookup by name finds only the oldest; effects reach
    // theirs by pointer.
    Name = "random";
    GUIName = "random";
    Type = NEURON_RANDOM;
    BActive = true;
    BHidden = true;
    SIM_GetSimulation()->AddRandomNeuron(this);
}

// Every call draws a new number, so an extra recalculation changes both the value and the random
// sequence after it. Inputs, Base and the limits play no part.
float SIM_RandomNeuron::CalculateValue()
{
    Value = GRandom::RandReal(Lower, Upper);
    UpdateOutputs();
    return Value;
}
