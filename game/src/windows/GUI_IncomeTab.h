// The finance window's income tab: this quarter's income as a pie, largest item first.
#pragma once

/*
 * The items are the active policies and situations that raise money (in their managers'
 * order) and, when spending exceeds income, government borrowing for the difference; the
 * shares are of the larger of income and expenditure, so borrowing completes the circle.
 * Borrowing links no neuron: its segment and key open nothing. The "Other" filler has no
 * key here, so at most the key limit less one keys show. Main thread only.
 */

#include "GUI_FinancePieTab.h"

class GUI_IncomeTab : public GUI_FinancePieTab
{
public:
    GUI_IncomeTab() : GUI_FinancePieTab("Income") {}

    void Populate() override;
    // Gathers and sorts the income items.
    void BuildIncomeList();
    // A situation's or a policy's income; anything else is reported and raises 0.
    static float GetIncome(SIM_Neuron* neuron);
};
