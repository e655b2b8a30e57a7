// Tab 1 of the polls window: a focus group of the whole electorate, the picture of the chosen
// voter's strongest group and a button that draws a new sample.
#pragma once

/*
 * Refresh replaces the focus group by a new one of "_All_", placed but not laid out: its
 * voters are drawn (from the interface random table) at the tab's next draw, with two rows of
 * figures on a screen at least 840 pixels tall, else one. The graph above them keeps every
 * strip inside it whatever the voter (GUI_FocusGroupGraph). The picture follows the chosen
 * voter; a voter without a strongest group leaves it as it was. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_FocusGroup;
class SIM_Voter;

class GUI_PollsFocusGroup : public GUI_WindowBase
{
public:
    static constexpr int kTwoRowsHeight = 840; // of the screen

    // Rows of figures on a screen that tall.
    static constexpr int RowsFor(int screenHeight) { return screenHeight < kTwoRowsHeight ? 1 : 2; }

    GUI_PollsFocusGroup();
    ~GUI_PollsFocusGroup() override;
    // After the owner set the rectangle and added the panel.
    void Initialise();
    void Refresh();
    static void Populate(unsigned long);
    void Draw() override;

    GUI_FocusGroup* PFocusGroup = nullptr;      // a child; null before the first sample
    GUI_ButtonText* PNewSampleButton = nullptr; // owned through the button list
    CTexturedSprite Picture;                    // the chosen voter's strongest group
    SIM_Voter* PPicturedVoter = nullptr;
    bool BNeedsLayout = true;
    bool BHasPicture = false;

    static GUI_PollsFocusGroup* PTheWindow;
};
