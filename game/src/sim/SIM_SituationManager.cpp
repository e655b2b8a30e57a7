// The situations (crises and booms) that switch on and off with their neurons.
#include "SIM_SituationManager.h"

#include "CSV.h"
#include "APP_DataFiles.h"
#include "SIM_Situation.h"

#include <memory>

namespace
{
// Loads the situation rows into one owning list and steps each situation every turn. Initialise
// empties the manager before it reads, so a second call starts afresh instead of doubling the
// list. ResolveConnections must come after it, and NextTurn and GetSituation then walk the same
// list in load order.
constexpr const char* kSituationTable = "data/simulation/situations.csv";
} // namespace

void SIM_SituationManager::Initialise()
{
    Release();
    for (const std::string& path : APP_GetDataFiles(kSituationTable))
        InitialiseFromFile(path);
}

void SIM_SituationManager::InitialiseFromFile(std::string path)
{
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(path.c_str()));
    for (size_t i = 0; i < sheet->Lines.size(); ++i)
    {
        const GDataLocation where(sheet->PlaceOf(i));
        // A refused name skips the row before anything is allocated, so the list never gets an
        // entry for it.
        if (!Names.Claim("Situation", SIM_RowName(sheet->Lines[i]))) continue;
        SIM_Situation* situation = new SIM_Situation;
        Situations.push_back(situation);
        // Stored because the sheet is gone by the time ResolveConnections needs this row's place
        // again.
        situation->Source = where.GetPlace();
        situation->Initialise(sheet->Lines[i].c_str());
    }
}

void SIM_SituationManager::ResolveConnections()
{
    for (SIM_Situation* situation : Situations)
    {
        const GDataLocation where(situation->Source);
        situation->InitialiseConnections();
    }
}

SIM_Situation* SIM_SituationManager::GetSituation(std::string name)
{
    for (SIM_Situation* situation : Situations)
        if (situation->Name == name) return situation;
    return nullptr;
}

void SIM_SituationManager::NextTurn()
{
    for (SIM_Situation* situation : Situations)
        situation->NextTurn();
}

void SIM_SituationManager::Release()
{
    for (SIM_Situation* situation : Situations)
        delete situation;
    Situations.clear();
    // The claims describe the rows in the list, so both are emptied together.
    Names.Clear();
}

SIM_SituationManager* SIM_GetSituationsManager()
{
    static SIM_SituationManager instance;
    return &instance;
}
