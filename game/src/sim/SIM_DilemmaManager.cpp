// The dilemmas the player may be asked to decide.
#include "SIM_DilemmaManager.h"

#include "APP_DataFiles.h"
#include "GDataLocation.h"
#include "GDebugEngine.h"
#include "SIM_Dilemma.h"
#include "SIM_IssueManager.h"
#include "app_options.h"

namespace
{
// Loads the dilemmas, owns them and picks at most one to raise each turn. Initialise releases the
// old set before reading the files; connections are made by a separate call once the dilemmas
// exist. NextTurn compares values computed elsewhere and leaves the notice and the block to the
// chosen dilemma's Trigger.
const char* const kDilemmasPattern = "data/simulation/dilemmas/*.txt";
} // namespace

void SIM_DilemmaManager::Initialise()
{
    Release();
    LoadDilemmas(APP_FindDataFiles(kDilemmasPattern));
}

void SIM_DilemmaManager::LoadDilemmas(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        SIM_Dilemma* dilemma = new SIM_Dilemma;
        dilemma->Initialise(file);
        const GDataLocation where(file);
        // The dilemma registered itself with the simulation when constructed, so a refused one
        // must be deleted, which also unregisters it.
        if (Names.Claim("Dilemma", dilemma->Name))
            Dilemmas.push_back(dilemma);
        else
            delete dilemma;
    }
    G_ASSERT(!Dilemmas.empty(), "!All.empty()");
}

void SIM_DilemmaManager::ResolveConnections()
{
    for (SIM_Dilemma* dilemma : Dilemmas)
        dilemma->ResolveConnections();
}

void SIM_DilemmaManager::Release()
{
    for (SIM_Dilemma* dilemma : Dilemmas)
        delete dilemma;
    Dilemmas.clear();
    // Without this, a reload would find its own names already claimed.
    Names.Clear();
}

SIM_Dilemma* SIM_DilemmaManager::GetDilemma(std::string name)
{
    for (SIM_Dilemma* dilemma : Dilemmas)
        if (dilemma->Name == name) return dilemma;
    return nullptr;
}

void SIM_DilemmaManager::NextTurn()
{
    if (!APP_GetOptions()->GetBool("OPTIONS_DILEMMAS")) return;
    if (SIM_GetIssueManager()->HasIssueOfType(ISSUE_EVENT)) return;

    SIM_Dilemma* best = nullptr;
    float bestValue = 0.0f;
    for (SIM_Dilemma* dilemma : Dilemmas)
    {
        dilemma->NextTurn();
        // The strict comparison keeps the earlier dilemma on a tie: values of 0.6, 0.8 and 0.8
        // select the second.
        if (dilemma->IsViable() && dilemma->Value > bestValue)
        {
            best = dilemma;
            bestValue = dilemma->Value;
        }
    }
    if (best && bestValue > kDilemmaRaiseThreshold) best->Trigger();
}

SIM_DilemmaManager* SIM_GetDilemmaManager()
{
    static SIM_DilemmaManager instance;
    return &instance;
}
