// Every policy of the game, read from the policy table and the mods' copies.
#include "SIM_PolicyManager.h"

#include "CSV.h"
#include "APP_DataFiles.h"
#include "GUI_PolicySliderConfig.h"

#include <memory>

namespace
{
// Turns table rows into heap-allocated policies and passes each later phase over the list in load
// order. Initialise empties both the list and the claimed names before it reads, so it can run
// again for another game. ResolveConnections walks the policies that were kept, so it has to
// follow Initialise. It uses the place stored in each policy's Source to tie its messages to the
// row the policy came from.
constexpr const char* kPolicyTable = "data/simulation/policies.csv";
constexpr float kUncancellableStart = 0.5f; // the slider of a policy the player cannot cancel
} // namespace

void SIM_PolicyManager::Initialise()
{
    Release();
    for (const std::string& path : APP_GetDataFiles(kPolicyTable))
        InitialiseFromFile(path);
}

void SIM_PolicyManager::InitialiseFromFile(std::string path)
{
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(path.c_str()));
    for (size_t i = 0; i < sheet->Lines.size(); ++i)
    {
        // A named local, because the place has to stay current for the whole loop body; a
        // temporary would be gone before the row is read.
        const GDataLocation where(sheet->PlaceOf(i));
        // Claimed before anything is allocated, so a refused row leaves nothing to free.
        if (!Names.Claim("Policy", SIM_RowName(sheet->Lines[i]))) continue;
        SIM_Policy* policy = new SIM_Policy;
        Policies.push_back(policy);
        policy->Source = where.GetPlace();
        policy->Initialise(sheet->Lines[i].c_str());
        // The policy joined the list before its Initialise, so the one to drop is the last entry.
        // This holds only while reading a policy adds no other policy to the list.
        if (!policy->PGroup)
        {
            Policies.pop_back();
            delete policy;
        }
    }
}

void SIM_PolicyManager::ResolveConnections()
{
    for (SIM_Policy* policy : Policies)
    {
        const GDataLocation where(policy->Source);
        policy->InitialiseConnections();
    }
}

void SIM_PolicyManager::ImplementUncancellablePolicies()
{
    for (SIM_Policy* policy : Policies)
    {
        if (policy->BCancellable || !policy->IsAllowed()) continue;
        // With a slider configuration the start of 0.5 moves to the notch that GetNotchSnap gives
        // for it; without one, 0.5 is used as it is.
        const float start = policy->PSliderConfig ? policy->PSliderConfig->GetNotchSnap(kUncancellableStart)
                                                  : kUncancellableStart;
        policy->SetSlider(start);
        policy->CalculateValue();
        policy->ForceImplemented(1.0f);
    }
}

SIM_Policy* SIM_PolicyManager::GetPolicy(std::string name)
{
    for (SIM_Policy* policy : Policies)
        if (policy->Name == name) return policy;
    return nullptr;
}

void SIM_PolicyManager::NextTurn()
{
    for (SIM_Policy* policy : Policies)
        policy->NextTurn();
}

void SIM_PolicyManager::InitialiseFinanceHistories()
{
    for (SIM_Policy* policy : Policies)
        policy->InitialiseFinanceHistory();
}

void SIM_PolicyManager::Release()
{
    for (SIM_Policy* policy : Policies)
        delete policy;
    Policies.clear();
    // Without this, the next load would refuse every row as a duplicate of its own earlier
    // reading.
    Names.Clear();
}

SIM_PolicyManager* SIM_GetPolicyManager()
{
    static SIM_PolicyManager instance;
    return &instance;
}
