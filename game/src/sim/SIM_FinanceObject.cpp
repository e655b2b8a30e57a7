// The money of a policy or a situation: cost and income at settings 0 and 1, scaled by difficulty and wealth.
#include "SIM_FinanceObject.h"

#include "GDebugEngine.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"

#include <algorithm>

namespace
{
// How far the difficulty moves money from the table: +0.2 at difficulty 0, 0 at
// 0.5, -0.2 at 1.
float DifficultyShift()
{
    const float product = -0.4f * SIM_GetMissionOptions()->difficulty;
    return static_cast<float>(0.2 + static_cast<double>(product));
}

float WealthMod()
{
    const SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    return mission ? mission->wealth_mod : 1.0f;
}

float Interpolate(float at0, float at1, float perc)
{
    G_ASSERT(perc >= 0.0f, "perc>=0");
    G_ASSERT(perc <= 1.0f, "perc<=1.0f");
    return at0 + (at1 - at0) * perc;
}
} // namespace

float SIM_FinanceObject::GetQuarterlyCost(float perc)
{
    const float amount = Interpolate(CostAt0, CostAt1, perc);
    const float shift = DifficultyShift();
    return std::max(0.0f, CostMultiplier * (amount - shift * amount) * WealthMod());
}

float SIM_FinanceObject::GetQuarterlyIncome(float perc)
{
    const float amount = Interpolate(IncomeAt0, IncomeAt1, perc);
    const float shift = DifficultyShift();
    return std::max(0.0f, IncomeMultiplier * (shift * amount + amount) * WealthMod());
}
