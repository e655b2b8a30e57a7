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
#include <set>
#include <string>

namespace
{
constexpr int kLaggingDelay = 2; // an effect with a shorter delay catches up within a turn

// The effect from host to target that a record names, or null after the record's report.
SIM_NeuralEffect* FindSavedEffect(SIM_LoadGame* reader, const std::string& hostName,
                                  const std::string& targetName)
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    SIM_Neuron* host = reader->Lookup("unknown effect host", hostName,
                                      [&] { return simulation->GetNeuronByName(hostName); });
    if (!host) return nullptr;
    SIM_Neuron* target = reader->Lookup("unknown effect target", targetName,
                                        [&] { return simulation->GetNeuronByName(targetName); });
    if (!target) return nullptr;
    return reader->Lookup("unknown effect", hostName + "," + targetName,
                          [&] { return target->GetInputFromHost(host); });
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

    // Each list holds a record of an effect at most once: more records are damage, each of
    // which would cost a search of the neurons by name.
    const std::size_t most = SIM_GetSimulation()->AllEffects.size();
    std::size_t records = 0; // of the list being read
    auto beyond = [&]
    {
        if (Room("more effect records than the game has effects", records++, most)) return false;
        Seek("/effect", false);
        return true;
    };
    Seek("effects", false);
    std::set<const void*> read; // an effect's record comes once in each list
    while (CheckNextTag("effect"))
    {
        Seek("effect", false);
        if (beyond()) continue;
        LoadVar("throttle");
        CSV csv;
        csv.Initialise(Value.c_str(), ',');
        const std::string host = csv.GetNextString();
        const std::string target = csv.GetNextString();
        const std::string number = csv.GetNextString();
        float throttle = 0.0f;
        if (!ParseFloat(number, &throttle))
            Problem("number not finite", "throttle = " + number);
        else if (SIM_NeuralEffect* effect = FindSavedEffect(this, host, target))
        {
            if (Unique(read, effect, "duplicate record", host + "," + target)) effect->Throttle = throttle;
        }
        Seek("/effect", false);
    }
    Seek("/effects", false);

    Seek("effecthistories", false);
    read.clear();
    records = 0;
    while (CheckNextTag("effect"))
    {
        Seek("effect", false);
        if (beyond()) continue;
        LoadVar("effecthistory");
        CSV csv;
        csv.Initialise(Value.c_str(), ',');
        const std::string host = csv.GetNextString();
        const std::string target = csv.GetNextString();
        SIM_NeuralEffect* effect = FindSavedEffect(this, host, target);
        if (effect && Unique(read, effect, "duplicate record", host + "," + target))
            for (int i = 0; i < kEffectHistory && !csv.Finished(); ++i)
            {
                const std::string item = csv.GetNextString();
                if (!ParseFloat(item, &effect->History[i]))
                    Problem("number not finite", "effecthistory = " + item);
            }
        Seek("/effect", false);
    }
    Seek("/effecthistories", false);
}
