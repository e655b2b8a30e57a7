// The polls bar at the foot of the voter-group column: the share of voters who would vote for the
// player now, as a value bar beside its label; a click opens the voting intentions.
#pragma once

/*
 * A child of the column only (never registered with the window manager): the column places
 * and owns it and rebuilds it with itself. It fades with the map's icons. Its element name
 * "POLLSBAR" is kept off the named-element list: the tutorial can allow it, not highlight it.
 * While the allowed-button list lacks "POLLSBAR" a click is taken silently and opens nothing.
 * Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>

class GUI_Tooltip;
class GUI_ValueBar;

class GUI_PollsBar : public GUI_WindowBase
{
public:
    static constexpr int kTooltipDelay = 20; // still frames before the tooltip shows

    GUI_PollsBar();
    ~GUI_PollsBar() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    void ProcessInput() override;

    GUI_Tooltip* PTooltip = nullptr; // owned
    GUI_ValueBar* PBar = nullptr;    // a child
    std::string Label;

    static int Made;  // bars made since start
    static int Live;  // bars alive now
    static int Drawn; // draws since start
};
