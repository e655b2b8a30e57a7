// How each voter group a focus group's chosen voter belongs to pulls on the voter: a strip per group, joined
// by grey lines to a circle with the voter's overall approval.
#pragma once

/*
 * A panel of GUI_FocusGroup. The owner places the panel; SetVoter rebuilds the strips (one per
 * membership link of the voter from a group it is a member of, in the voter's input order)
 * and the approval. Nothing is refreshed while the same voter stays chosen. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_FG_GraphStrip;
class SIM_Voter;
class SIM_VoterType;

class GUI_FocusGroupGraph : public GUI_WindowBase
{
public:
    static constexpr int kStripHeight = 25;
    static constexpr int kFirstStrip = 25; // below the headings

    GUI_FocusGroupGraph();
    ~GUI_FocusGroupGraph() override = default;

    // Null shows nothing.
    void SetVoter(SIM_Voter* voter);
    // The most strips a member of the type can show: the most groups any member is in.
    static int MostGroups(const SIM_VoterType* type);
    // The height the strips of that many groups take below the headings' top.
    static constexpr int StripsHeight(int groups) { return kFirstStrip + groups * kStripHeight; }
    void Draw() override;

    std::vector<GUI_FG_GraphStrip*> Strips; // also the children
    std::string InfluenceHeading;
    std::string OpinionHeading;
    RECT ApprovalBox{0, 0, 0, 0};
    std::string ApprovalLabel;
    std::string ApprovalText;
    float Approval = 0.0f; // 0..1
    float FirstStripY = 0.0f;
    float StripsEndY = 0.0f;
    CTexturedSprite Circle;
    bool BHasVoter = false;
};
