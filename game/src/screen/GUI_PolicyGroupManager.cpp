// The policy-group sectors of the game screen and their icons.
#include "GUI_PolicyGroupManager.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconsList.h"
#include "GUI_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"

// Keeps one sector for each of the simulation's policy groups, in a single window reached through
// PTheWindow. Draw first lays out the sectors that ask for it, then settles them against each
// other, and only then draws their lines. Refresh rebuilds the icons, repeats the layout and
// reopens the icon connections. Closing the window deletes the sectors and, through them, their
// icons.
GUI_PolicyGroupManager* GUI_PolicyGroupManager::PTheWindow = nullptr;

namespace
{
constexpr int kSettleRounds = 30;
}

GUI_PolicyGroupManager::GUI_PolicyGroupManager()
{
    // Set here, so Open can drop the result of new; Close finds the window through this pointer.
    PTheWindow = this;
    for (SIM_PolicyGroup* group : SIM_GetPolicyGroupManager()->Groups)
        Groups.push_back(new GUI_PolicyGroup(group));
}

GUI_PolicyGroupManager::~GUI_PolicyGroupManager()
{
    for (GUI_PolicyGroup* group : Groups)
        delete group;
    Groups.clear();
    // A window built later may have taken the pointer over, and then it must keep it.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_PolicyGroupManager::Open()
{
    Close();
    new GUI_PolicyGroupManager;
}

void GUI_PolicyGroupManager::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_PolicyGroupManager::ClearAllIcons()
{
    if (!PTheWindow) return;
    for (GUI_PolicyGroup* group : PTheWindow->Groups)
        group->ClearIcons();
}

void GUI_PolicyGroupManager::Refresh()
{
    if (!PTheWindow) return;
    for (GUI_PolicyGroup* group : PTheWindow->Groups)
        group->Refresh();
    // Every round restarts the sectors from the full radius but from the positions the round
    // before left, so the last round's layout stands.
    for (int round = 0; round < 10; ++round)
        PTheWindow->JiggleAll();
    GUI_GetIconConnectionManager()->Open();
}

void GUI_PolicyGroupManager::Draw()
{
    bool laidOut = false;
    for (GUI_PolicyGroup* group : Groups)
        if (group->BNeedsLayout)
        {
            // Jiggle is called directly, not through the sector's Draw, so that settling can wait
            // until all flagged sectors are laid out.
            group->BNeedsLayout = false;
            group->Jiggle();
            laidOut = true;
        }
    if (laidOut) SettleAll();
    for (GUI_PolicyGroup* group : Groups)
        group->DrawLines();
}

void GUI_PolicyGroupManager::SettleAll()
{
    // Each sector's layout can crowd icons its neighbours laid out before it; a few more
    // rounds from the present radii end that. Radii only shrink, so the rounds end.
    for (int round = 0; round < kSettleRounds; ++round)
    {
        bool crowded = false;
        for (GUI_PolicyGroup* group : Groups)
            if (group->PIconsList->GetOverlapCount(group->IconRadius) > 0)
            {
                group->Settle();
                crowded = true;
            }
        // Settling one sector may crowd another already checked in this round, so only a round
        // that finds nothing crowded ends the loop early.
        if (!crowded) return;
    }
}

// Matches by pointer. A group without a sector is logged as an error, while a null from
// GetGroupUnderMouse is an ordinary result.
GUI_PolicyGroup* GUI_PolicyGroupManager::GetGroup(SIM_PolicyGroup* group)
{
    for (GUI_PolicyGroup* sector : Groups)
        if (sector->PGroup == group) return sector;
    GError("Error getting policy group GUI", __FILE__, __LINE__);
    return nullptr;
}

GUI_PolicyGroup* GUI_PolicyGroupManager::GetGroupUnderMouse()
{
    const V2 c = GUI_ScreenCentre();
    const float angle = AngleToObject(c.x, c.y, GetInput()->MouseX, GetInput()->MouseY);
    for (GUI_PolicyGroup* sector : Groups)
        if (sector->HoldsAngle(angle)) return sector;
    return nullptr;
}

void GUI_PolicyGroupManager::JiggleAll()
{
    for (GUI_PolicyGroup* sector : Groups)
        sector->Jiggle();
    SettleAll();
}
