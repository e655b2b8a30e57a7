// The finance window's income tab: this quarter's income as a pie, largest item first.
#include "GUI_IncomeTab.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ChartKey.h"
#include "GUI_PieChart.h"
#include "SIM_FinanceManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <algorithm>
#include <cstdio>

// Turns the government's income sources into sorted items and then into pie segments with keys.
// Populate clears the pie, has BuildIncomeList gather the items through GetIncome, and measures
// each against the same total. The type test must come before each cast, since the neuron arrives
// as its base class.
float GUI_IncomeTab::GetIncome(SIM_Neuron* neuron)
{
    if (neuron && neuron->Type == NEURON_SITUATION) return static_cast<SIM_Situation*>(neuron)->GetIncome();
    if (neuron && neuron->Type == NEURON_POLICY) return static_cast<SIM_Policy*>(neuron)->GetIncome();
    G_ERROR("Wrong type in graph");
    return 0;
}

void GUI_IncomeTab::BuildIncomeList()
{
    Items.clear();
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
        if (policy->BActive)
            if (const float income = GetIncome(policy); income > 0) Items.push_back({policy, policy->GUIName, income});
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
        if (situation->BActive)
            if (const float income = GetIncome(situation); income > 0)
                Items.push_back({situation, situation->GUIName, income});
    const SIM_FinanceManager* finance = SIM_GetFinanceManager();
    // With income 80 and expenditure 100 this adds an item of 20; a surplus or an exact balance
    // adds nothing.
    if (const float borrowing = finance->Expenditure - finance->Income; borrowing > 0)
        Items.push_back({nullptr, GTranslation::GetString("GOVERNMENT_BORROWING"), borrowing});
    // Populate stops at a limit, so sorting first means the smallest items are the ones left out.
    SortItems(Items);
}

void GUI_IncomeTab::Populate()
{
    ClearPie();
    BuildIncomeList();
    const SIM_FinanceManager* finance = SIM_GetFinanceManager();
    // This equals the larger of the two figures: income 80 and expenditure 100 give 80 + 20 = 100,
    // so borrowing takes 20%.
    const float total = finance->Income + std::max(0.0f, finance->Expenditure - finance->Income);
    const int limit = KeyLimit();
    int segments = 0;
    for (const Item& item : Items)
    {
        // With a limit of 10, the loop ends after 9 segments.
        if (segments >= limit - 1) break;
        if (total <= 0) break; // nothing raised or spent: only the filler
        const float share = item.Amount / total;
        // Written as a negated test so that a share that is not a number is skipped as well as
        // zero.
        if (!(share > 0)) continue;
        char percent[32];
        std::snprintf(percent, sizeof percent, " (%.1f%%)", static_cast<double>(share * 100));
        const std::string tooltip = item.Name + " (" + Money(item.Amount) + ")" + percent;
        GUI_PieSegment* segment = PPie->AddSegment(nullptr, share, item.Name.c_str(), tooltip.c_str(), item.PNeuron);
        AddChartKey(segment, item.Amount, share);
        ++segments;
    }
    // Added after the loop, when the segments have taken their shares, to close what they leave of
    // the circle.
    PPie->AddFiller(GTranslation::GetString("OTHER"));
    PositionChartKeys();
    RescaleChartKeys();
}
