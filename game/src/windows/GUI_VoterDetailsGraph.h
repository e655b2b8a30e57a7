// The history graph of the voter-group summary: the group's happiness, membership or income over ten turns,
// with a tab button for each.
#pragma once

/*
 * Made by GUI_VoterDetailsSummary while it is built (the income graph asks it for the
 * income neuron). The tab buttons switch the whole summary (GUI_VoterDetailsSummary::SetTab),
 * which shows the chosen graph here. Main thread only.
 */

#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_NeuronGraph;
class SIM_VoterType;

class GUI_VoterDetailsGraph : public GUI_WindowBase
{
public:
    static constexpr int kHistory = 10; // turns shown, the current one at the right

    explicit GUI_VoterDetailsGraph(SIM_VoterType* group);
    ~GUI_VoterDetailsGraph() override = default;

    void Initialise();
    // The tab buttons' callback: switches the open summary, if any.
    static void SetTab(unsigned long tab);
    // Shows the graph of the tab (0 happiness, 1 membership, 2 income); others change nothing.
    void SetCurrentTab(int tab);
    void Draw() override;

    SIM_VoterType* PGroup = nullptr;            // not owned
    GUI_NeuronGraph* PHappinessGraph = nullptr; // children
    GUI_NeuronGraph* PMembershipGraph = nullptr;
    GUI_NeuronGraph* PIncomeGraph = nullptr;
    GUI_ButtonText* PHappinessButton = nullptr; // buttons
    GUI_ButtonText* PMembershipButton = nullptr;
    GUI_ButtonText* PIncomeButton = nullptr;
};
