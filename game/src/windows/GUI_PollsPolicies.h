// Tab 2 of the polls window: every policy in force as a tile, most popular first, in a grid that
// scrolls by rows.
#pragma once

/*
 * The panel owns every tile; only those laid out at the scroll position are also children
 * (a deleted child detaches itself, so the destructor deletes the list before the base runs).
 * Refresh builds the tiles again, as after a policy was cancelled. Main thread only.
 */

#include "GUI_TileGrid.h"

#include <string>

class GUI_PollsPopularity;

class GUI_PollsPolicies : public GUI_TileGrid<GUI_PollsPopularity>
{
public:
    static constexpr int kFirstRow = 40; // the first row below the panel's top

    // Columns of the grid on a screen that wide.
    static int ColumnsFor(int screenWidth);

    GUI_PollsPolicies();
    ~GUI_PollsPolicies() override;
    // After the owner set the rectangle: the tiles and the scroll bar's place.
    void Initialise();
    void Populate();
    void Refresh() { Populate(); }
    void ArrangeIcons() override;
    void Draw() override;

    std::string Title; // the tiles are in popularity order
};

// Descending by popularity.
bool SortPoliciesByPopularity(GUI_PollsPopularity* a, GUI_PollsPopularity* b);
