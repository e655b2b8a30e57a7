// The settings with which the game in play was started: party names, term rules, difficulty and options.
#include "SIM_MissionOptions.h"

#include "IniLoader.h"
#include "SIM_Mission.h"

#include <algorithm>

namespace
{
constexpr float kMiddle = 0.5f;            // normal difficulty, no lean either way
constexpr std::size_t kOptionChars = 2047; // option names are read up to this length
} // namespace

void SIM_MissionOptions::Initialise(SIM_Mission* mission)
{
    options.clear();
    difficulty = kMiddle;
    socialism = kMiddle;
    liberalism = kMiddle;
    if (!mission) return;
    IniLoader section;
    if (!section.LoadSection("options", mission->path)) return;
    for (const IniEntry* entry : section.Entries)
        AddOption(std::string(entry->key).substr(0, kOptionChars));
}

void SIM_MissionOptions::AddOption(std::string option)
{
    if (!IsOptionActive(option)) options.push_back(std::move(option));
}

bool SIM_MissionOptions::IsOptionActive(std::string option)
{
    return std::find(options.begin(), options.end(), option) != options.end();
}

SIM_MissionOptions* SIM_GetMissionOptions()
{
    static SIM_MissionOptions instance;
    return &instance;
}
