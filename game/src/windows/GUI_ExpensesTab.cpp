// The finance window's spending tab: this quarter's expenditure as a pie, largest item first.
#include "GUI_ExpensesTab.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ChartKey.h"
#include "GUI_PieChart.h"
#include "SIM_FinanceManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <cstdio>

// Builds the spending pie in two passes: the candidates are gathered and sorted, then walked from
// the top to make segments and their keys until the keys run out. The cost lookup tells the debt
// by comparing pointers with the simulation's global and the other items by their type. The item
// list is shared state, so it is rebuilt before each walk.
float GUI_ExpensesTab::GetCost(SIM_Neuron* neuron)
{
    if (neuron && neuron == SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT])
        return SIM_GetFinanceManager()->InterestPayment;
    if (neuron && neuron->Type == NEURON_SITUATION) return static_cast<SIM_Situation*>(neuron)->GetCost();
    if (neuron && neuron->Type == NEURON_POLICY) return static_cast<SIM_Policy*>(neuron)->GetCost();
    G_ERROR("Wrong type in graph");
    return 0;
}

void GUI_ExpensesTab::BuildExpenditureList()
{
    Items.clear();
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
        if (policy->BActive) Items.push_back({policy, policy->GUIName, GetCost(policy)});
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
        if (situation->BActive) Items.push_back({situation, situation->GUIName, GetCost(situation)});
    // The global may be null; then the list simply has no debt item. GetCost tests for null first,
    // so a null neuron never matches a null global.
    if (SIM_Neuron* debt = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT])
        Items.push_back({debt, GTranslation::GetString("DEBT_INTEREST2"), GetCost(debt)});
    SortItems(Items);
}

void GUI_ExpensesTab::Populate()
{
    ClearPie();
    BuildExpenditureList();
    const float total = SIM_GetFinanceManager()->Expenditure;
    SIM_Neuron* debt = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT];
    const int limit = KeyLimit();
    int segments = 0;
    for (const Item& item : Items)
    {
        // One key is held back for the filler: a limit of 10 allows at most 9 items.
        if (segments >= limit - 1) break;
        if (total <= 0) break; // nothing spent: only the filler
        const float share = item.Amount / total;
        // Written as a negation so that a NaN share is skipped along with zero and negative ones.
        // A skipped item uses up no key.
        if (!(share > 0)) continue;
        std::string hint;
        if (item.PNeuron == debt)
        {
            // Replaced directly: a money text may hold a comma, which ends a token list's value.
            hint = GTranslation::GetString("DEBT_INTEREST");
            GTranslation::ReplaceToken(hint, "<DEBT>", Money(item.Amount).c_str());
        }
        else
            hint = item.Name + " (" + Money(item.Amount) + ")";
        char percent[32];
        // A share of 0.1234 gives " (12.3%)".
        std::snprintf(percent, sizeof percent, " (%.1f%%)", static_cast<double>(share * 100));
        const std::string tooltip = hint + percent;
        GUI_PieSegment* segment = PPie->AddSegment(nullptr, share, item.Name.c_str(), tooltip.c_str(), item.PNeuron);
        AddChartKey(segment, item.Amount, share);
        ++segments;
    }
    AddChartKey(PPie->AddFiller(GTranslation::GetString("GRAPH_OTHER")), -1, 0);
    // Layout comes last, once the filler's key has joined the others.
    PositionChartKeys();
    RescaleChartKeys();
}
