// The crowd of a focus group: one or two rows of small figures, each a different voter of the group drawn at
// random, revealed one by one.
#pragma once

/*
 * Initialise fills the rows from the left, one 34-pixel place per voter, each voter found
 * in at most ten draws of the interface random table among those not yet shown; when ten
 * draws find none, the rest stays empty. The figures appear one every 10 ms of the reveal
 * timer, which starts at the first draw. Main thread only.
 */

#include "GTimer.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_FocusGroup;
class GUI_FocusGroupMember;
class SIM_Voter;
class SIM_VoterType;

class GUI_FocusGroupPeople : public GUI_WindowBase
{
public:
    static constexpr int kDraws = 10;           // tries for a new voter per place
    static constexpr double kRevealStep = 10.0; // milliseconds per figure
    static constexpr int kTitleSpace = 30;
    static constexpr float kMouseoverVolume = 0.25f;

    GUI_FocusGroupPeople(SIM_VoterType* type, int rows);
    ~GUI_FocusGroupPeople() override = default;

    void Initialise(GUI_FocusGroup* owner);
    void Draw() override;
    void UpdateMouseover();
    SIM_Voter* GetFirstVoter() const;
    // A member of the group not shown yet, by the same ten draws; null when they find none.
    SIM_Voter* GetUniqueRandomVoter() const;

    int Rows = 1;
    std::vector<GUI_FocusGroupMember*> Members; // sampling order; also children
    std::string Title;
    SIM_VoterType* PVoterType = nullptr;                // not owned
    const GUI_FocusGroupMember* PLastHovered = nullptr; // only compared
    GTimer RevealTimer;
    bool BTimerNotStarted = true;
    bool BAllRevealed = false;
};
