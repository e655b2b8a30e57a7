// The breakdown tab of the election results: one framed panel per voter group with its share, turnout and
// bar.
#pragma once

/*
 * Panels sit in three columns of rows a seventh of the tab high, in the voter manager's
 * order. Seven rows fit; with more groups than that (our data has 23) the tab shows seven
 * rows at a time beside a vertical scroll bar that moves one row per wheel notch, and only
 * the rows shown are children. The tab owns every panel, shown or not. A panel reads its
 * group's election figures every frame; they are computed when the count ends, before the
 * tab can be opened. Main thread only.
 */

#include "BaseSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ScrollingWindow;
class SIM_VoterType;

class GUI_VoterTypeResults : public GUI_WindowBase
{
public:
    static constexpr float kBarHeight = 20;

    explicit GUI_VoterTypeResults(SIM_VoterType* group);
    ~GUI_VoterTypeResults() override = default;

    // The frame over the panel grown by 6 pixels.
    void Initialise();
    // The texts and the bar from the group's figures.
    void CalculateData();
    void Draw() override;

    SIM_VoterType* PGroup; // not owned
    std::string ShareText;
    std::string TurnoutText;
    BaseSprite PlayerPart, OppositionPart, AbstainerPart;
    GUI_WindowBackground Frame;
};

class GUI_ResultsByType : public GUI_WindowBase
{
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 7; // rows shown at once
    static constexpr float kScrollBarWidth = 20;

    GUI_ResultsByType() = default;
    ~GUI_ResultsByType() override;

    void Initialise();
    // Places the rows from the scroll position and makes them the children.
    void ArrangePanels();
    // The mouse-over sound when the mouse enters another panel.
    void UpdateMouseover();
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    int RowCount() const { return static_cast<int>((Panels.size() + kColumns - 1) / kColumns); }

    std::vector<GUI_VoterTypeResults*> Panels; // voter manager order; owned
    GUI_VoterTypeResults* PMouseOver = nullptr;
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child, only with more than kRows rows
};
