// Reads the tuning constants once, on the first query.
#include "SIM_SimulationConfig.h"

namespace
{
// Answers float look-ups by key from one shared loader, which the first Get or Has fills through
// Load.
constexpr const char* kConfigFile = "data/simconfig.txt";
constexpr const char* kConfigSection = "config";
} // namespace

void SIM_SimulationConfig::Load()
{
    Loader.LoadSection(kConfigSection, kConfigFile);
    // Set whatever LoadSection found, so a missing file is not tried again on every query.
    BLoaded = true;
}

float SIM_SimulationConfig::Get(std::string key)
{
    if (!BLoaded) Load();
    return Loader.GetValueF(key.c_str(), 0.0f);
}

bool SIM_SimulationConfig::Has(std::string key)
{
    if (!BLoaded) Load();
    return Loader.HasValue(key.c_str());
}

SIM_SimulationConfig* SIM_GetSimConfig()
{
    static SIM_SimulationConfig config;
    return &config;
}
