// The money of a policy or a situation: cost and income at settings 0 and 1, scaled by difficulty and wealth.
#pragma once

/*
 * Amounts are millions of the mission's currency per quarter. A setting between 0 and 1
 * interpolates the two table amounts; the running game's difficulty then makes incomes 1.2
 * and costs 0.8 times the table at difficulty 0, the table itself at 0.5, and 0.8 and 1.2
 * times at 1; the mission's "wealth_mod" scales both. A policy writes the two multipliers
 * from its minister every time it is recalculated; a situation leaves them at 1.
 */

class SIM_FinanceObject
{
public:
    virtual float GetQuarterlyCost(float perc);
    virtual float GetQuarterlyIncome(float perc);

    float CostAt1 = 0.0f;
    float IncomeAt1 = 0.0f;
    float CostAt0 = 0.0f;
    float IncomeAt0 = 0.0f;
    float IncomeMultiplier = 1.0f;
    float CostMultiplier = 1.0f;
};
