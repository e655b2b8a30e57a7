// The minister pool: every minister of the game, the initial cabinet, and the turn that renews the
// candidates.
#include "SIM_MinisterManager.h"

#include "GRandom.h"
#include "SIM_Minister.h"
#include "SIM_Notices.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_SimulationConfig.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int kMinTurnsBetweenResignations = 2;
constexpr int kFewAvailable = 4;        // with this many or fewer available, a candidate every turn
constexpr int kEnoughAvailable = 7;     // with more than this many available, no new candidate
constexpr int kSpawnInterval = 4;       // otherwise a candidate after this many turns counted
constexpr int kChurnInterval = 7;       // a candidate is replaced once this many turns are counted
constexpr float kNoSuitability = -1.0f; // any available minister beats none
} // namespace

SIM_MinisterManager* SIM_GetMinisters()
{
    static SIM_MinisterManager instance;
    return &instance;
}

SIM_MinisterManager::SIM_MinisterManager()
{
    SIM_PoliticalCapital::PMinisterPoints = &SIM_MinisterManager::MinisterPoints;
}

SIM_MinisterManager::~SIM_MinisterManager()
{
    // At exit nothing else may be touched: no effect, no list of another manager.
    SIM_Neuron::BIgnoreAll = true;
    DeleteMinisters();
}

std::vector<float> SIM_MinisterManager::MinisterPoints()
{
    std::vector<float> points;
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        if (minister->PCurrentJob) points.push_back(minister->GetPoliticalCapital());
    return points;
}

SIM_Minister* SIM_MinisterManager::CreateMinister()
{
    SpawnCounter = 0;
    SIM_Minister* minister = new SIM_Minister; // joins the list itself
    minister->Initialise();
    return minister;
}

void SIM_MinisterManager::DeleteMinisters()
{
    // Unlinked before deletion: while a game is released a minister does not unlink itself.
    while (!Ministers.empty())
    {
        SIM_Minister* minister = Ministers.front();
        Ministers.pop_front();
        delete minister;
    }
    PendingResignations.clear();
}

void SIM_MinisterManager::Initialise()
{
    DeleteMinisters();
    for (int i = 0; i < kStartingMinisters; ++i)
        CreateMinister();
    AssignInitialCabinet();
    TurnsSinceResignation = 0;
    ChurnCounter = 0;
}

void SIM_MinisterManager::AssignInitialCabinet()
{
    for (SIM_PolicyGroup* department : SIM_GetPolicyGroupManager()->Groups)
    {
        SIM_Minister* best = nullptr;
        float bestSuitability = kNoSuitability;
        for (SIM_Minister* minister : Ministers)
        {
            if (minister->Status != SIM_Minister::STATUS_AVAILABLE) continue;
            const float suitability = minister->GetSuitability(department);
            if (suitability > bestSuitability)
            {
                best = minister;
                bestSuitability = suitability;
            }
        }
        if (!best) continue;
        department->SetMinister(best);
        best->SetCurrentJob(department);
    }
}

void SIM_MinisterManager::Release()
{
    DeleteMinisters();
}

void SIM_MinisterManager::PreLoad()
{
    DeleteMinisters();
}

void SIM_MinisterManager::PostLoad()
{
    // Every minister gets his links to the favoured groups back: a saved game does not store
    // those effects, and every autosaved turn goes through here. One who has left keeps
    // following their moods as he does in a game never reloaded, so his saved value does too.
    for (SIM_Minister* minister : Ministers)
        minister->PostLoad();
}

void SIM_MinisterManager::NextTurn()
{
    for (SIM_Minister* minister : Ministers)
        minister->NextTurn();
    HandleResignations();
    ++TurnsSinceResignation;

    const int available = GetAvailableMinisters();
    if (available <= kEnoughAvailable)
    {
        const int counted = SpawnCounter++;
        if (counted >= kSpawnInterval || available <= kFewAvailable) CreateMinister();
    }

    const int churned = ChurnCounter++;
    if (churned >= kChurnInterval)
    {
        DestroyRandomMinister();
        CreateMinister();
        ChurnCounter = 0;
    }
}

void SIM_MinisterManager::HandleResignations()
{
    if (PendingResignations.empty()) return;
    const int choice = GRandom::RandomChoice(static_cast<int>(PendingResignations.size()));
    SIM_Minister* leaving = *std::next(PendingResignations.begin(), choice);
    // The other requests are dropped with the list: they do not carry over.
    PendingResignations.clear();
    leaving->Resign();
    TurnsSinceResignation = 0;
}

void SIM_MinisterManager::AddMinister(SIM_Minister* minister)
{
    Ministers.push_back(minister);
}

void SIM_MinisterManager::RemoveMinister(SIM_Minister* minister)
{
    Ministers.remove(minister);
    PendingResignations.remove(minister);
}

void SIM_MinisterManager::PotentiallyResign(SIM_Minister* minister)
{
    if (TurnsSinceResignation >= kMinTurnsBetweenResignations) PendingResignations.push_back(minister);
}

void SIM_MinisterManager::EnsureSufficientMinisters()
{
    const std::list<SIM_PolicyGroup*>& groups = SIM_GetPolicyGroupManager()->Groups;
    const int vacant = static_cast<int>(
        std::count_if(groups.begin(), groups.end(), [](const SIM_PolicyGroup* g) { return !g->PMinister; }));
    const int missing = vacant - GetAvailableMinisters();
    for (int i = 0; i < missing; ++i)
        CreateMinister();
}

void SIM_MinisterManager::GenerateNewMinister()
{
    CreateMinister();
}

int SIM_MinisterManager::GetAvailableMinisters()
{
    return static_cast<int>(std::count_if(Ministers.begin(), Ministers.end(),
                                          [](const SIM_Minister* m)
                                          { return m->Status == SIM_Minister::STATUS_AVAILABLE; }));
}

SIM_Minister* SIM_MinisterManager::GetMinisterByFullName(std::string name)
{
    for (SIM_Minister* minister : Ministers)
        if (minister->FullName == name) return minister;
    return nullptr;
}

void SIM_MinisterManager::ElectionWin()
{
    const float boost = SIM_GetSimConfig()->Get("MINISTER_ELECTIONWIN_BOOST");
    for (SIM_Minister* minister : Ministers)
        if (minister->PCurrentJob) minister->AdjustLoyalty(boost);
}

bool SIM_MinisterManager::IsMinisterialGrudge(SIM_Grudge* grudge)
{
    return std::any_of(Ministers.begin(), Ministers.end(),
                       [grudge](SIM_Minister* m) { return m->IsMinisterialGrudge(grudge); });
}

void SIM_MinisterManager::DestroyRandomMinister()
{
    std::vector<SIM_Minister*> available;
    for (SIM_Minister* minister : Ministers)
        if (minister->Status == SIM_Minister::STATUS_AVAILABLE) available.push_back(minister);
    if (available.empty()) return;
    available[GRandom::RandomChoice(static_cast<int>(available.size()))]->Status =
        SIM_Minister::STATUS_RESIGNED;
}

void SIM_MinisterManager::RestorePortraits()
{
    SIM_Notices* notices = SIM_GetNotices();
    for (SIM_Minister* minister : Ministers)
    {
        minister->Portrait.BCached = false;
        notices->ReleasePortrait(minister->Portrait.CachedFilename);
    }
}
