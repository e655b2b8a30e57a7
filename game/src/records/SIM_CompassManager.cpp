// The player's history on the political compass: where the government stood at every election won.
#include "SIM_CompassManager.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "APP_Environment.h"

#include <cstdio>

namespace
{
const char* const kUserFile = "/compass.ini";
const char* const kSection = "entries";
constexpr size_t kKeptEntries = 49; // the earliest wins kept for good; the latest win comes after them
constexpr int kLineSize = 1024;

std::string UserFile()
{
    return APP_GetEnvironment()->UserFolder + kUserFile;
}
} // namespace

SIM_CompassManager::SIM_CompassManager()
{
    Load();
}

SIM_CompassManager::~SIM_CompassManager()
{
    Clear();
}

void SIM_CompassManager::Load()
{
    // A list that already has entries is left alone, as reading the file again would add every win
    // twice.
    if (!Entries.empty()) return;
    IniLoader file;
    file.LoadSection(kSection, UserFile());
    for (const IniEntry* line : file.Entries)
    {
        // Lines have no "=": each is a bare key "mission,date,liberalism,socialism".
        CSV parts;
        parts.Initialise(line->key, ',');
        SIM_CompassEntry* entry = new SIM_CompassEntry;
        // The fields are read in the order in which Save writes them, liberalism before socialism;
        // changing one side alone would swap the axes of stored entries.
        entry->Mission = parts.GetNextString();
        entry->Date = parts.GetNextString();
        entry->Liberalism = parts.GetNextFloat();
        entry->Socialism = parts.GetNextFloat();
        Entries.push_back(entry);
    }
}

void SIM_CompassManager::Save()
{
    IniLoader file;
    file.SectionName = kSection;
    for (const SIM_CompassEntry* entry : Entries)
    {
        char line[kLineSize];
        // Positions are stored with four decimals, so an entry read back in a later run can differ
        // slightly from the one first recorded.
        snprintf(line, sizeof(line), "%s,%s,%.4f,%.4f", entry->Mission.c_str(), entry->Date.c_str(),
                 entry->Liberalism, entry->Socialism);
        file.AddEntry(line);
    }
    file.SaveAsFile(UserFile());
}

void SIM_CompassManager::Clear()
{
    for (SIM_CompassEntry* entry : Entries)
        delete entry;
    Entries.clear();
}

void SIM_CompassManager::PruneOldEntries()
{
    // Removes from the back, so it is the newest entries that go and the first 49 that stay. With
    // 50 entries held, the fiftieth is dropped and the coming win takes its place; the list never
    // grows past 50 this way.
    while (Entries.size() > kKeptEntries)
    {
        delete Entries.back();
        Entries.pop_back();
    }
}

void SIM_CompassManager::AddNewEntry()
{
    SIM_CompassEntry* entry = new SIM_CompassEntry;
    if (const SIM_Mission* mission = SIM_GetMissions()->GetCurrent()) entry->Mission = mission->name;
    const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
    char date[64];
    snprintf(date, sizeof(date), "%d-%d-%d", now.Day, now.Month, now.Year);
    entry->Date = date;

    // Socialism comes first in this call, unlike in the file.
    SIM_GetCompassPosition(entry->Socialism, entry->Liberalism); // the centre when a neuron is missing

    // Pruning has to come before the append: afterwards it would delete the very win being added
    // once 49 are held. Saving comes last so that the file includes the new entry.
    PruneOldEntries();
    Entries.push_back(entry);
    Save();
}

SIM_CompassManager* SIM_GetCompass()
{
    static SIM_CompassManager instance;
    return &instance;
}

void SIM_GetCompassPosition(float& socialism, float& liberalism)
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    const SIM_Neuron* socialist = simulation->GetNeuronByName("_global_socialism");
    G_ASSERT(socialist != nullptr, "psocialism");
    // Each output is written only when its neuron exists; otherwise the caller's value stays, so
    // callers should set both before the call.
    if (socialist) socialism = socialist->Value;
    const SIM_Neuron* liberal = simulation->GetNeuronByName("_global_liberalism");
    G_ASSERT(liberal != nullptr, "pliberalism");
    if (liberal) liberalism = liberal->Value;
}
