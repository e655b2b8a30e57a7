// The finance window's spending tab: this quarter's expenditure as a pie, largest item first.
#pragma once

/*
 * The items are the active policies and situations (in their managers' order) and the
 * interest on the national debt, each at its cost this quarter; the shares are of the
 * finance manager's total expenditure. Items past the key limit and what no item explains
 * form the "Other" filler, which has a key of its own (without amount or bar). Without debt
 * the interest is 0 and the debt gets no segment. Main thread only.
 */

#include "GUI_FinancePieTab.h"

class GUI_ExpensesTab : public GUI_FinancePieTab
{
public:
    GUI_ExpensesTab() : GUI_FinancePieTab("Expenses") {}

    void Populate() override;
    // Gathers and sorts the spending items.
    void BuildExpenditureList();
    // The item's cost this quarter: the interest for the debt, a situation's or a policy's
    // cost; anything else is reported and costs 0.
    static float GetCost(SIM_Neuron* neuron);
};
