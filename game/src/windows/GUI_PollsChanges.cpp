// The changes tab of the polls and of the election results.
#include "GUI_PollsChanges.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_PollsChangeStrip.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "app_game.h"

// Builds one tile for each inherited value and shows them in a scrolling grid. Initialise runs
// Populate and then places the scroll bar; Populate hands the finished list to ArrangeIcons, which
// picks the columns from the panel's own width, so the rectangle must be set first.
int GUI_PollsChanges::Initialised = 0;

int GUI_PollsChanges::ColumnsFor(int panelWidth)
{
    // A panel 1300 wide gets 4 columns.
    return panelWidth >= 1480 ? 5 : (panelWidth >= 1200 ? 4 : 3);
}

GUI_PollsChanges::GUI_PollsChanges()
{
    Title = GTranslation::GetString("GUI_POLLS_CHANGES_TITLE");
    Description = GTranslation::GetString("GUI_POLLS_CHANGES_DESC");
}

GUI_PollsChanges::~GUI_PollsChanges()
{
    // The tiles scrolled out of view are not children, so the list itself has to be deleted.
    DeleteTiles();
}

void GUI_PollsChanges::Initialise()
{
    ++Initialised;
    Populate();
    PlaceScrollBar();
}

void GUI_PollsChanges::Populate()
{
    // Clearing first lets a repeated call replace the tiles instead of doubling them.
    DeleteTiles();
    for (const SIM_Gameplay::InheritedValue& inherited : SIM_GetGameplay()->InheritedValues)
    {
        SIM_SimValue* value = SIM_GetSimValueManager()->GetSimValue(inherited.name);
        GAssert(value != nullptr, __FILE__, __LINE__, "psimvalue");
        if (value) Tiles.push_back(new GUI_PollsChangeStrip(value, inherited.value));
    }
    ArrangeIcons();
}

void GUI_PollsChanges::ArrangeIcons()
{
    LayOut(ColumnsFor(Rect.right - Rect.left), kFirstRow);
}

void GUI_PollsChanges::Draw()
{
    if (BVisible) DrawGrid(Title, Description);
}
