// Every statistic (sim value) of the game, read from the statistics table and the mods' copies.
#include "SIM_SimValueManager.h"

#include "CSV.h"
#include "APP_DataFiles.h"
#include "SIM_SimValue.h"

#include <memory>

namespace
{
// Creates the statistics from the table files and owns them. Initialise drops the old ones and
// reads each file in turn; ResolveConnections is a separate later step that links the values.
constexpr const char* kSimValueTable = "data/simulation/simulation.csv";
} // namespace

void SIM_SimValueManager::Initialise()
{
    Release();
    for (const std::string& path : APP_GetDataFiles(kSimValueTable))
        InitialiseFromFile(path);
}

void SIM_SimValueManager::InitialiseFromFile(std::string path)
{
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(path.c_str()));
    for (size_t i = 0; i < sheet->Lines.size(); ++i)
    {
        const GDataLocation where(sheet->PlaceOf(i));
        // Claimed before the object is made, so a refused row leaves nothing to undo. The location
        // above must already exist, as a refusal is reported at it.
        if (!Names.Claim("Statistic", SIM_RowName(sheet->Lines[i]))) continue;
        SIM_SimValue* value = new SIM_SimValue;
        Values.push_back(value);
        // Kept so that ResolveConnections can name the same row in its reports long after the
        // sheet is gone.
        value->Source = where.GetPlace();
        value->Initialise(sheet->Lines[i].c_str());
    }
}

void SIM_SimValueManager::ResolveConnections()
{
    for (SIM_SimValue* value : Values)
    {
        const GDataLocation where(value->Source);
        value->InitialiseConnections();
    }
}

SIM_SimValue* SIM_SimValueManager::GetSimValue(std::string name)
{
    // Searches in load order and gives null for an unknown name.
    for (SIM_SimValue* value : Values)
        if (value->Name == name) return value;
    return nullptr;
}

void SIM_SimValueManager::Release()
{
    for (SIM_SimValue* value : Values)
        delete value;
    Values.clear();
    // If the names stayed held, the next Initialise would refuse every row it had read before.
    Names.Clear();
}

SIM_SimValueManager* SIM_GetSimValueManager()
{
    static SIM_SimValueManager instance;
    return &instance;
}
