// Setting up a new game of a mission as the customise screen does before its play button, without the screen.
#include "SIM_MissionSetup.h"

#include "GDebugEngine.h"
#include "IniLoader.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"

#include <cstdlib>
#include <utility>

SIM_Mission* SIM_MissionSetup::FirstInBrowser()
{
    SIM_MissionManager* missions = SIM_GetMissions();
    missions->LoadMissions();
    SIM_Mission* first = nullptr;
    for (SIM_Mission* mission : missions->Missions)
        if (!first || mission->GUID < first->GUID) first = mission;
    return first;
}

std::vector<std::string> SIM_MissionSetup::ShuffledPartyNames()
{
    std::vector<std::string> names;
    IniLoader section;
    if (section.LoadSection("names", "data/partynames.txt"))
        for (const IniEntry* entry : section.Entries)
            names.emplace_back(entry->key);
    for (std::size_t i = 1; i < names.size(); ++i)
        std::swap(names[i], names[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    return names;
}

void SIM_MissionSetup::SetMission(SIM_Mission* mission)
{
    SIM_MissionOptions* options = SIM_GetMissionOptions();
    options->Initialise(mission);
    const std::vector<std::string> names = ShuffledPartyNames();
    if (names.empty())
    {
        // Nothing to offer: the parties stay unnamed rather than read past an empty list.
        G_WARNING("No party names in data/partynames.txt");
        options->PlayerPartyName.clear();
        options->OppositionPartyName.clear();
    }
    else
    {
        options->PlayerPartyName = names.front();
        options->OppositionPartyName = names.back();
    }
    if (mission)
    {
        options->termlength = mission->term_length; // never rounded: a 10-turn term stays 10
        options->termlimit = mission->max_terms;
        options->apathy = mission->apathy;
    }
    SIM_GetMissions()->SetCurrent(mission);
}
