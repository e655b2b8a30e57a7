// The history graph of the voter-group summary: the group's happiness, membership or income over ten turns,
// with a tab button for each.
#include "GUI_VoterDetailsGraph.h"

#include "GUI_ButtonText.h"
#include "GUI_NeuronGraph.h"
#include "GUI_VoterDetailsSummary.h"
#include "SIM_VoterType.h"

namespace
{
// Fixes the vertical range instead of leaving it to the data, so the curve's height can be
// compared between groups. The caller must take the graph over, here by AddChild.
GUI_NeuronGraph* MakeGraph(SIM_Neuron* neuron, float minimum, float maximum)
{
    auto* graph = new GUI_NeuronGraph;
    graph->SetNeuron(neuron, GUI_VoterDetailsGraph::kHistory);
    graph->Minimum = minimum;
    graph->Maximum = maximum;
    return graph;
}
} // namespace

// Makes all three graphs at once and shows only happiness. The income neuron comes from the open
// summary when there is one, else from the group itself, so the summary must have registered
// itself before this runs for its neuron to be used.
GUI_VoterDetailsGraph::GUI_VoterDetailsGraph(SIM_VoterType* group) : PGroup(group)
{
    BSolid = false;
    PHappinessGraph = MakeGraph(group, -1, 1);
    PMembershipGraph = MakeGraph(&group->PercentageNeuron, 0, 1);
    GUI_VoterDetailsSummary* summary = GUI_VoterDetailsSummary::PTheWindow;
    PIncomeGraph = MakeGraph(summary ? summary->GetIncomeNeuron() : &group->IncomeNeuron, -1, 1);
    PMembershipGraph->BVisible = false;
    PIncomeGraph->BVisible = false;
    for (GUI_NeuronGraph* graph : {PHappinessGraph, PMembershipGraph, PIncomeGraph})
        AddChild(graph);
    PHappinessButton = new GUI_ButtonText("VDG_HAPPINESS", SetTab, 0);
    PMembershipButton = new GUI_ButtonText("VDG_MEMBERSHIP", SetTab, 1);
    PIncomeButton = new GUI_ButtonText("VDG_INCOME", SetTab, 2);
    for (GUI_ButtonText* button : {PHappinessButton, PMembershipButton, PIncomeButton})
        AddButton(button);
}

void GUI_VoterDetailsGraph::Initialise()
{
    const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
    // Integer division rounds the graph down to a multiple of ten: a 415-pixel panel gives 395 /
    // 10 * 10 = 390. The height works the same way, measured up from the bottom margin.
    const int left = Rect.left + 10, right = left + (width - 20) / 10 * 10;
    const int bottom = Rect.bottom - 10, top = bottom - (height - 35) / 10 * 10;
    for (GUI_NeuronGraph* graph : {PHappinessGraph, PMembershipGraph, PIncomeGraph})
        graph->SetPosition(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                           static_cast<float>(bottom));
    // The buttons share the width inside the 10-pixel margins equally, in the order of their tab
    // numbers.
    const float step = (Rect.right - 10 - (Rect.left + 10)) / 3.0f;
    float x = Rect.left + 10.0f;
    for (GUI_ButtonText* button : {PHappinessButton, PMembershipButton, PIncomeButton})
    {
        button->SetPosition(x, static_cast<float>(Rect.top), x + step, Rect.top + 30.0f);
        x += step;
    }
}

// A button callback has no instance, so the request goes to the open summary; without one it is
// ignored.
void GUI_VoterDetailsGraph::SetTab(unsigned long tab)
{
    if (GUI_VoterDetailsSummary* summary = GUI_VoterDetailsSummary::PTheWindow)
        summary->SetTab(static_cast<GUI_VoterDetailsSummary::TAB>(tab));
}

void GUI_VoterDetailsGraph::SetCurrentTab(int tab)
{
    // A number outside 0 to 2 leaves the current graph showing; otherwise exactly one is visible.
    if (tab < 0 || tab > 2) return;
    PHappinessGraph->BVisible = tab == 0;
    PMembershipGraph->BVisible = tab == 1;
    PIncomeGraph->BVisible = tab == 2;
}

void GUI_VoterDetailsGraph::Draw()
{
    if (!BVisible) return;
    // Copied before the children draw, since this object may be gone afterwards and its buttons
    // with it.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
}
