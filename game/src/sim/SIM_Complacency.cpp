// A voter group's complacency: credit lost with a group the government has kept content for long.
#include "SIM_Complacency.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "SIM_ElectionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_SimulationConfig.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <algorithm>

namespace
{
// Every completed term raises the ceiling, up to an absolute cap.
float Ceiling(float max, float absoluteMax, float perTerm)
{
    const int terms = SIM_GetElections()->CurrentTerm;
    if (terms <= 0) return max;
    return std::min(absoluteMax, max + static_cast<float>(terms) * perTerm);
}
} // namespace

void SIM_Complacency::Initialise(SIM_VoterType* type)
{
    G_ASSERT(type != nullptr, "PType");
    PType = type;
    BActive = true;
    Name = "_complacency_";
    GUIName = GTranslation::GetString("COMPLACENCY");
    Base = 0.0f;
    if (!type) return;
    SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
    if (!effect) return; // a full pool has reported it
    effect->Initialise(this, type, 1.0f, 1.0f);
    effect->SetFunction("0-(1.0*x)");
}

float SIM_Complacency::GetMaxComplacency()
{
    SIM_SimulationConfig* config = SIM_GetSimConfig();
    return Ceiling(config->Get("COMPLACENCY_MAX"), config->Get("COMPLACENCY_ABSOLUTE_MAX"),
                   config->Get("COMPLACENCY_TERM_ACCUMULATOR"));
}

void SIM_Complacency::NextTurn()
{
    if (!PType) return;
    // Runs once per group and turn inside the voter pass, so it reads the copied constants.
    const SIM_VoterRules& rules = SIM_GetVoterManager()->Rules;
    float c = Value;
    const float g = PType->Value;
    if (g >= rules.ComplacencyIncreaseLevel)
    {
        const float ceiling =
            Ceiling(rules.ComplacencyMax, rules.ComplacencyAbsoluteMax, rules.ComplacencyTermAccumulator);
        // A value above a lower ceiling (possible after a load) is kept, not cut.
        if (c < ceiling) c = std::min(ceiling, c + rules.ComplacencyAccumulator);
    }
    else if (g <= rules.ComplacencyReductionLevel && c > 0.0f)
        c = std::max(0.0f, c - rules.ComplacencyReducer);
    Base = c;
    CalculateValue();
}
