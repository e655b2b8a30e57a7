// Fuzzes the override files that missions, players and mods ship: each file read and applied to
// a small network, where it replaces, adds or deletes one effect.
#include "FuzzSupport.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_OverrideManager.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two statistics linked to a voter group, and one neuron the simulation does not recalculate
    // (as complacency and parties are not), so that overrides find it only through its effects.
    qvfuzz::Network network({"GDP", "Unemployment", "Poor"}, {"Complacency"});
    for (const size_t host : {0, 1, 3})
    {
        SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect();
        if (!effect) continue; // a full pool refuses
        effect->Initialise(&network[host], &network[2], 1.0f, 0.0f);
        effect->SetFunction("0+(0.1*x)");
    }

    // Two copies of the file: an override applied twice meets the effect it made or deleted.
    qvfuzz::WriteInput("overrides/a.txt", data, size);
    qvfuzz::WriteInput("overrides/b.txt", data, size);
    {
        SIM_OverrideManager overrides;
        overrides.Load(qvfuzz::Folder() + "/overrides/*.txt");
        overrides.Apply();
    }
    network.Calculate(1);
    return 0;
}
