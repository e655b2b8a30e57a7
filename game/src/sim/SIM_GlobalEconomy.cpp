// The world economy: the global cycle that lifts or drags the country's economy.
#include "SIM_GlobalEconomy.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"

#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185308;
constexpr float kQuartersPerYear = 4.0f;
constexpr float kNoiseLow = 0.9f; // each level is the wave scaled by a factor in this range
constexpr float kNoiseHigh = 1.1f;

// The wave at a phase, with its own random factor.
float Level(float intensity, float phase)
{
    const float angle = static_cast<float>(static_cast<double>(phase) * kTwoPi);
    return intensity * std::sin(angle) * GRandom::RandReal(kNoiseLow, kNoiseHigh);
}

// A quarter's share of the cycle; none for a cycle of length 0, which would make the phase NaN.
float Step(float cycleLength)
{
    if (cycleLength == 0.0f)
    {
        G_WARNING("Tuning constant GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS is 0");
        return 0.0f;
    }
    return 1.0f / (cycleLength * kQuartersPerYear);
}

SIM_Neuron* EconomyNeuron()
{
    return SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY];
}
} // namespace

void SIM_GlobalEconomy::Initialise()
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    Phase = mission ? mission->economic_cycle_start : 0.0f;
    CycleLength = SIM_GetSimConfig()->Get("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS");
    Intensity = SIM_GetSimConfig()->Get("GLOBAL_ECONOMY_INTENSITY");
    Calculate();
}

void SIM_GlobalEconomy::Calculate()
{
    const float level = Level(Intensity, Phase);
    SIM_Neuron* neuron = EconomyNeuron();
    if (!neuron) return;
    neuron->Base = level;
    neuron->CalculateValue(); // also pushes the level into the neuron's effects
}

void SIM_GlobalEconomy::NextTurn()
{
    Phase += Step(CycleLength);
    if (Phase > 1.0f) Phase -= 1.0f;
    Calculate();
}

void SIM_GlobalEconomy::BackProjectHistory()
{
    SIM_Neuron* neuron = EconomyNeuron();
    G_ASSERT(neuron != nullptr, "pneuron");
    if (!neuron) return;
    const float step = Step(CycleLength);
    float phase = Phase;
    for (int i = 0; i < kNeuronHistory; ++i)
    {
        phase -= step;
        if (phase < 0.0f) phase += 1.0f;
        neuron->SetHistory(i, Level(Intensity, phase));
    }
}

SIM_GlobalEconomy* SIM_GetGlobalEconomy()
{
    static SIM_GlobalEconomy instance;
    return &instance;
}
