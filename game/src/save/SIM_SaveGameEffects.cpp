// Saved games: the inputs of effects still catching up with their hosts, and the histories of inertial
// effects.
#include "CSV.h"
#include "GDebugEngine.h"
#include "SIM_LoadGame.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"

#include <cstdio>
#include <string>

namespace
{
constexpr int kLaggingDelay = 2; // an effect with a shorter delay catches up within a turn

// The effect from host to target that a record names, or null after the record's report.
SIM_NeuralEffect* FindSavedEffect(const std::string& hostName, const std::string& targetName)
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    SIM_Neuron* host = simulation->GetNeuronByName(hostName);
    GAssert(host != nullptr, __FILE__, __LINE__, "phost");
    if (!host) return nullptr;
    SIM_Neuron* target = simulation->GetNeuronByName(targetName);
    GAssert(target != nullptr, __FILE__, __LINE__, "ptarg");
    if (!target) return nullptr;
    SIM_NeuralEffect* effect = target->GetInputFromHost(host);
    GAssert(effect != nullptr, __FILE__, __LINE__, "peffect");
    return effect;
}
} // namespace

void SIM_SaveGame::SaveEffects()
{
    const std::vector<SIM_NeuralEffect*>& effects = SIM_GetSimulation()->AllEffects;
    SaveString("<effects>");
    for (const SIM_NeuralEffect* effect : effects)
    {
        if (effect->Delay < kLaggingDelay || !effect->PHost || !effect->PTarget) continue;
        std::string text = effect->PHost->Name + "," + effect->PTarget->Name + ",";
        AppendFixed(text, effect->Throttle, 6);
        SaveString("<effect>");
        SaveKeyValue("throttle", text);
        SaveString("</effect>");
    }
    SaveString("</effects>");
    SaveString("<effecthistories>");
    for (const SIM_NeuralEffect* effect : effects)
    {
        if (effect->InertialDrag <= 0 || !effect->PHost || !effect->PTarget) continue;
        std::string text = effect->PHost->Name + "," + effect->PTarget->Name + ",";
        text += FixedList(effect->History, kEffectHistory, 3);
        SaveString("<effect>");
        SaveKeyValue("effecthistory", text);
        SaveString("</effect>");
    }
    SaveString("</effecthistories>");
}

void SIM_LoadGame::LoadEffects()
{
    // Effects without a record start caught up with their hosts.
    for (SIM_NeuralEffect* effect : SIM_GetSimulation()->AllEffects)
        effect->SetOutputThrottle(effect->DesiredThrottle);

    Seek("effects", false);
    while (CheckNextTag("effect"))
    {
        Seek("effect", false);
        LoadVar("throttle");
        CSV csv;
        csv.Initialise(Value.c_str(), ',');
        const std::string host = csv.GetNextString();
        const std::string target = csv.GetNextString();
        const float throttle = csv.GetNextFloat();
        if (SIM_NeuralEffect* effect = FindSavedEffect(host, target)) effect->Throttle = throttle;
        Seek("/effect", false);
    }
    Seek("/effects", false);

    Seek("effecthistories", false);
    while (CheckNextTag("effect"))
    {
        Seek("effect", false);
        LoadVar("effecthistory");
        CSV csv;
        csv.Initialise(Value.c_str(), ',');
        const std::string host = csv.GetNextString();
        const std::string target = csv.GetNextString();
        if (SIM_NeuralEffect* effect = FindSavedEffect(host, target))
            for (int i = 0; i < kEffectHistory && !csv.Finished(); ++i)
                effect->History[i] = csv.GetNextFloat();
        Seek("/effect", false);
    }
    Seek("/effecthistories", false);
}
