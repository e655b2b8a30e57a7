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
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kLaggingDelay = 2; // an effect with a shorter delay catches up within a turn

// The effects each list of the file holds.
bool IsLagging(const SIM_NeuralEffect* effect)
{
    return effect->Delay >= kLaggingDelay && effect->PHost && effect->PTarget;
}
bool IsInertial(const SIM_NeuralEffect* effect)
{
    return effect->InertialDrag > 0 && effect->PHost && effect->PTarget;
}

// The effects a list of the file holds, by their host's and target's names, in the writer's
// order. Names need not be unique (two links of one host into one target, an event named like a
// statistic): the reader gives each record the next effect of its names, as the writer wrote them.
class SavedEffects
{
public:
    explicit SavedEffects(bool (*held)(const SIM_NeuralEffect*))
    {
        for (SIM_NeuralEffect* effect : SIM_GetSimulation()->AllEffects)
            if (held(effect)) ByNames[{effect->PHost->Name, effect->PTarget->Name}].push_back(effect);
    }

    // The effect from host to target that a record names, or null after the record's report.
    SIM_NeuralEffect* Find(SIM_LoadGame* reader, const std::string& hostName, const std::string& targetName)
    {
        const auto listed = ByNames.find({hostName, targetName});
        if (listed == ByNames.end()) return FindByNeurons(reader, hostName, targetName);
        size_t& next = Taken[listed->first];
        if (next < listed->second.size()) return listed->second[next++];
        reader->Problem("duplicate record", hostName + "," + targetName);
        return nullptr;
    }

private:
    // An effect the writer would not list here, or none: the neurons' own look-ups and reports.
    SIM_NeuralEffect* FindByNeurons(SIM_LoadGame* reader, const std::string& hostName,
                                    const std::string& targetName)
    {
        SIM_Simulation* simulation = SIM_GetSimulation();
        SIM_Neuron* host = reader->Lookup("unknown effect host", hostName,
                                          [&] { return simulation->GetNeuronByName(hostName); });
        if (!host) return nullptr;
        SIM_Neuron* target = reader->Lookup("unknown effect target", targetName,
                                            [&] { return simulation->GetNeuronByName(targetName); });
        if (!target) return nullptr;
        SIM_NeuralEffect* effect = reader->Lookup("unknown effect", hostName + "," + targetName,
                                                  [&] { return target->GetInputFromHost(host); });
        if (effect && !reader->Unique(Read, effect, "duplicate record", hostName + "," + targetName))
            return nullptr;
        return effect;
    }

    std::map<std::pair<std::string, std::string>, std::vector<SIM_NeuralEffect*>> ByNames;
    std::map<std::pair<std::string, std::string>, size_t> Taken; // records read of each pair
    std::set<const void*> Read;                                  // effects found by their neurons
};
} // namespace

void SIM_SaveGame::SaveEffects()
{
    const std::vector<SIM_NeuralEffect*>& effects = SIM_GetSimulation()->AllEffects;
    SaveString("<effects>");
    for (const SIM_NeuralEffect* effect : effects)
    {
        if (!IsLagging(effect)) continue;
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
        if (!IsInertial(effect)) continue;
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
    SavedEffects lagging(IsLagging); // an effect's record comes once in each list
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
        else if (SIM_NeuralEffect* effect = lagging.Find(this, host, target))
            effect->Throttle = throttle;
        Seek("/effect", false);
    }
    Seek("/effects", false);

    Seek("effecthistories", false);
    records = 0;
    SavedEffects inertial(IsInertial);
    while (CheckNextTag("effect"))
    {
        Seek("effect", false);
        if (beyond()) continue;
        LoadVar("effecthistory");
        CSV csv;
        csv.Initialise(Value.c_str(), ',');
        const std::string host = csv.GetNextString();
        const std::string target = csv.GetNextString();
        if (SIM_NeuralEffect* effect = inertial.Find(this, host, target))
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
