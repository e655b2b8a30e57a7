// A focus group: a crowd of voters drawn at random from one voter group, the chosen one's facts and the pull
// of each of its groups on it. Clicking a figure chooses that voter.
#include "GUI_FocusGroup.h"

#include "GUI_FocusGroupData.h"
#include "GUI_FocusGroupGraph.h"
#include "GUI_FocusGroupPeople.h"

GUI_FocusGroup::GUI_FocusGroup(SIM_VoterType* type) : PVoterType(type)
{
    BSolid = false;
}

void GUI_FocusGroup::Initialise(int rows)
{
    const float left = static_cast<float>(Rect.left), right = static_cast<float>(Rect.right);
    PData = new GUI_FocusGroupData;
    PData->SetPosition(left, static_cast<float>(Rect.top + kDataTop), right,
                       static_cast<float>(Rect.top + kDataBottom));
    PData->Initialise();
    AddChild(PData);
    PGraph = new GUI_FocusGroupGraph;
    PGraph->PSampledGroup = PVoterType;
    const int graphTop = PData->Rect.bottom + kGap;
    PGraph->SetPosition(left, static_cast<float>(graphTop), right,
                        static_cast<float>(graphTop + GraphHeight(Rect.bottom - Rect.top, rows)));
    AddChild(PGraph);
    PPeople = new GUI_FocusGroupPeople(PVoterType, rows);
    PPeople->SetPosition(left, static_cast<float>(PGraph->Rect.bottom + kGap), right,
                         static_cast<float>(Rect.bottom));
    PPeople->Initialise(this);
    AddChild(PPeople);
    PCurrentVoter = PPeople->GetFirstVoter();
    if (PCurrentVoter) SetCurrentVoter(PCurrentVoter);
}

void GUI_FocusGroup::SetCurrentVoter(SIM_Voter* voter)
{
    PCurrentVoter = voter;
    if (PData) PData->SetVoter(voter);
    if (PGraph) PGraph->SetVoter(voter);
}

void GUI_FocusGroup::Draw()
{
    if (!BVisible) return;
    DrawChildren();
}
