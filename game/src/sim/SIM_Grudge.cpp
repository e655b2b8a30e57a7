// A fading resentment or goodwill: a small neuron whose value acts on one target and shrinks each turn.
#include "SIM_Grudge.h"

#include "GDebugEngine.h"
#include "SIM_GrudgeManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_Simulation.h"

namespace
{
const char* const kGrudgeEquation = "0+(1.0*x)";
constexpr float kFullScale = 1.0f;
} // namespace

SIM_Grudge::SIM_Grudge()
{
    Type = NEURON_GRUDGE;
    SIM_GetGrudgeManager()->AddGrudge(this);
}

SIM_Grudge::~SIM_Grudge()
{
    SIM_GetGrudgeManager()->RemoveGrudge(this);
}

void SIM_Grudge::Initialise(float decay, float value, std::string target)
{
    Value = value;
    Decay = decay;
    Target = std::move(target);
    SIM_Neuron* neuron = SIM_GetSimulation()->GetNeuronByName(Target);
    G_ASSERT(neuron != nullptr, "ptarget");
    SIM_NeuralEffect* effect = neuron ? SIM_GetNeuralFactory()->CreateEffect() : nullptr;
    if (effect) // null also when a full pool has refused it
    {
        effect->Initialise(this, neuron, kFullScale, Value);
        effect->SetFunction(kGrudgeEquation);
    }
    BActive = true;
    UpdateOutputs();
}

void SIM_Grudge::NextTurn()
{
    Value *= Decay;
    UpdateOutputs();
}
