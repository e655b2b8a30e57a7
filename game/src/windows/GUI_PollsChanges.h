// The changes tab of the polls, also the election results' third tab: every statistic recorded
// when the game was set up, as a tile of how far it has moved since, in a grid that scrolls by rows.
#pragma once

/*
 * The statistics are SIM_Gameplay's inherited values, in their order; a recorded name with no
 * statistic is reported and skipped. The panel owns every tile; only those laid out at the
 * scroll position are also children. Initialise once after the rectangle is set (the polls
 * place first, the election results add first: both work). Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_PollsChangeStrip;
class GUI_ScrollingWindow;

class GUI_PollsChanges : public GUI_WindowBase
{
public:
    static constexpr int kTileHeight = 95;
    static constexpr int kFirstRow = 60;

    // Columns of the grid in a panel that wide.
    static int ColumnsFor(int panelWidth);

    GUI_PollsChanges();
    ~GUI_PollsChanges() override;
    void Initialise();
    void Populate();
    void ArrangeIcons();
    void UpdateMouseover();
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    std::string Title, Description;
    std::vector<GUI_PollsChangeStrip*> Tiles;   // inherited-value order; owned
    std::vector<GUI_PollsChangeStrip*> Visible; // laid out now; also children
    GUI_PollsChangeStrip* PLastHovered = nullptr;
    int Columns = 3;

    static int Initialised; // builds since start
};
