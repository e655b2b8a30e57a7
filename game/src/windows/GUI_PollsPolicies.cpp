// Tab 2 of the polls window: the policies in force, most popular first.
#include "GUI_PollsPolicies.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Polls.h"
#include "GUI_PollsPopularity.h"
#include "LibTextEngine.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "app_game.h"

#include <algorithm>

// Lists the active policies as tiles sorted by the popularity each tile read when it was built.
// Populate builds, sorts and then lays out, in that order, since ArrangeIcons places the tiles as
// they stand in the list. The comparison is strict, as std::sort requires, so equal tiles may come
// in either order.
bool SortPoliciesByPopularity(GUI_PollsPopularity* a, GUI_PollsPopularity* b)
{
    return a->Popularity > b->Popularity;
}

int GUI_PollsPolicies::ColumnsFor(int screenWidth)
{
    return screenWidth >= 1500 ? 5 : (screenWidth >= GUI_Polls::kLargeWidth ? 4 : 3);
}

GUI_PollsPolicies::GUI_PollsPolicies()
{
    Title = GTranslation::GetString("GUI_POLLS_POLICIES");
}

GUI_PollsPolicies::~GUI_PollsPolicies()
{
    DeleteTiles();
}

void GUI_PollsPolicies::Initialise()
{
    Populate();
    PlaceScrollBar();
}

void GUI_PollsPolicies::Populate()
{
    // Refresh comes here too, so the old tiles must go first.
    DeleteTiles();
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
        if (policy->BActive) Tiles.push_back(new GUI_PollsPopularity(policy));
    std::sort(Tiles.begin(), Tiles.end(), SortPoliciesByPopularity);
    ArrangeIcons();
}

void GUI_PollsPolicies::ArrangeIcons()
{
    // The width is that of the polls window, not of this panel; the screen's serves when no such
    // window exists.
    const int screen = GUI_Polls::PTheWindow
                           ? GUI_Polls::PTheWindow->Rect.right - GUI_Polls::PTheWindow->Rect.left
                           : GEngine::GetEngine()->CurrentMode.Width;
    LayOut(ColumnsFor(screen), kFirstRow);
}

void GUI_PollsPolicies::Draw()
{
    if (BVisible) DrawGrid(Title, std::string());
}
