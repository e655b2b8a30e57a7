// The changes tab of the polls, also the election results' third tab: every statistic recorded
// when the game was set up, as a tile of how far it has moved since, in a grid that scrolls by rows.
#pragma once

/*
 * The statistics are SIM_Gameplay's inherited values, in their order; a recorded name with no
 * statistic is reported and skipped. The panel owns every tile; only those laid out at the
 * scroll position are also children. Initialise once after the rectangle is set (the polls
 * place first, the election results add first: both work). Main thread only.
 */

#include "GUI_TileGrid.h"

#include <string>

class GUI_PollsChangeStrip;

class GUI_PollsChanges : public GUI_TileGrid<GUI_PollsChangeStrip>
{
public:
    static constexpr int kFirstRow = 60;

    // Columns of the grid in a panel that wide.
    static int ColumnsFor(int panelWidth);

    GUI_PollsChanges();
    ~GUI_PollsChanges() override;
    void Initialise();
    void Populate();
    void ArrangeIcons() override;
    void Draw() override;

    std::string Title, Description; // the tiles are in inherited-value order

    static int Initialised; // builds since start
};
