// A developer tool: writes every statistic's, situation's and event's connections to text files.
#include "SIM_DataDumper.h"

#include "GDebugEngine.h"
#include "GUtils.h"
#include "PlatformUtils.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <cstdio>
#include <list>

namespace
{
const char* const kInputsFolder = "data/simulation/data_dump/inputs";
const char* const kOutputsFolder = "data/simulation/data_dump/outputs";

// One "name,equation" line per effect; `far` picks the neuron at the other end.
void WriteEffects(const char* folder, SIM_Neuron* neuron, const std::vector<SIM_NeuralEffect*>& effects,
                  SIM_Neuron* SIM_NeuralEffect::*far)
{
    // The folder must exist before the open below, since opening with "w" creates a file but no
    // directory.
    EnsureDirectoryExists(folder);
    const std::string path = std::string(folder) + "/" + SIM_DataDumper::FileNameFor(neuron->Name);
    FILE* file = PlatformUtils::OpenFile(path, "w");
    G_ASSERT(file != nullptr, "pfile");
    // Only this neuron's file is given up; the caller carries on with the next one.
    if (!file) return;
    for (const SIM_NeuralEffect* effect : effects)
    {
        // The member pointer lets one loop serve both directions: DumpInputs passes PHost,
        // DumpOutputs passes PTarget. An effect with no neuron at that end still gets its line,
        // which then starts with the comma.
        const SIM_Neuron* other = effect->*far;
        fprintf(file, "%s,%s\n", other ? other->Name.c_str() : "", effect->Function);
    }
    fclose(file);
}
} // namespace

std::string SIM_DataDumper::FileNameFor(const std::string& neuronName)
{
    std::string name = neuronName;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61, count as
    // below 0x20 and be replaced. With it, accented names survive.
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    // Dots are kept, but the suffix stops a name from meaning a parent folder: ".." becomes
    // "...ini", and "a/b" becomes "a_b.ini".
    return name + ".ini";
}

void SIM_DataDumper::DumpData()
{
    for (SIM_SimValue* value : SIM_GetSimValueManager()->Values)
    {
        DumpInputs(value);
        DumpOutputs(value);
    }
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
    {
        DumpInputs(situation);
        DumpOutputs(situation);
    }
    for (SIM_Event* event : SIM_GetEventManager()->Events)
    {
        DumpInputs(event);
        DumpOutputs(event);
    }
}

void SIM_DataDumper::DumpInputs(SIM_Neuron* neuron)
{
    WriteEffects(kInputsFolder, neuron, neuron->Inputs, &SIM_NeuralEffect::PHost);
}

void SIM_DataDumper::DumpOutputs(SIM_Neuron* neuron)
{
    WriteEffects(kOutputsFolder, neuron, neuron->Outputs, &SIM_NeuralEffect::PTarget);
}
