// Filling a vacant cabinet post: the most suitable free minister and the appointment, without the windows.
#include "SIM_Hiring.h"

#include "GDebugEngine.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"

namespace
{
constexpr float kNoSuitability = -1.0f; // any free minister beats none
}

SIM_Minister* SIM_Hiring::MostSuitable(SIM_PolicyGroup* group)
{
    SIM_Minister* best = nullptr;
    float bestSuitability = kNoSuitability;
    for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
    {
        if (minister->Status != SIM_Minister::STATUS_AVAILABLE) continue;
        const float suitability = minister->GetSuitability(group);
        if (suitability > bestSuitability)
        {
            best = minister;
            bestSuitability = suitability;
        }
    }
    return best;
}

SIM_PolicyGroup* SIM_Hiring::FirstVacantPost()
{
    for (SIM_PolicyGroup* group : SIM_GetPolicyGroupManager()->Groups)
        if (!group->PMinister) return group;
    return nullptr;
}

bool SIM_Hiring::Hire(SIM_PolicyGroup* group, SIM_Minister* minister)
{
    G_ASSERT(group != nullptr && minister != nullptr, "pgroup && pmin");
    if (!group || !minister) return false;
    // A filled post or a minister who holds one is reported and left as it is.
    G_ASSERT(!group->PMinister, "!PHiringGroup->GetMinister()");
    G_ASSERT(!minister->PCurrentJob, "!pmin->GetCurrentJob()");
    if (group->PMinister || minister->PCurrentJob) return false;
    minister->SetCurrentJob(group);
    group->SetMinister(minister);
    return true;
}
