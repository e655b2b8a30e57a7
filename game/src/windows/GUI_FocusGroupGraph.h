// How each voter group a focus group's chosen voter belongs to pulls on the voter: a strip per group, joined
// by grey lines to a circle with the voter's overall approval.
#pragma once

/*
 * A panel of GUI_FocusGroup. The owner places the panel; SetVoter rebuilds the strips (one per
 * membership link of the voter from a group it is a member of, in the voter's input order)
 * and the approval. Nothing is refreshed while the same voter stays chosen. Main thread only.
 *
 * The strips keep their 25-pixel pitch and never run out of the graph, which has a row for
 * each 25 pixels of its height below the headings (Rows); its height is what the focus group
 * leaves between the facts and the crowd (GUI_FocusGroup::GraphHeight), so a taller focus
 * group gives more rows and a second row of figures fewer. A voter in more groups than rows
 * keeps a strip for the group sampled and for its strongest other memberships, in their
 * order, and the last row reads how many more groups it is in.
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
    // The rows of strips a graph that tall holds below its headings.
    static constexpr int Rows(int graphHeight)
    {
        return graphHeight < kFirstStrip ? 0 : (graphHeight - kFirstStrip) / kStripHeight;
    }
    // Of memberships of those strengths (in the voter's order), the ones that get a strip in
    // that many rows, in their order: all that fit; else rows - 1 of them, the kept one (an
    // index, or -1 for none) and the strongest (the earlier of two alike), leaving the last row
    // to the count of the rest.
    static std::vector<int> ShownMemberships(const std::vector<float>& strengths, int rows, int kept = -1);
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
    int Unshown = 0;      // memberships without a strip, counted on the row below the last
    std::string MoreLine; // "+5 more groups": the count of them
    CTexturedSprite Circle;
    bool BHasVoter = false;
    SIM_VoterType* PSampledGroup = nullptr; // the focus group's: its strip is always shown; not owned
};
