// The intel window: the security service's briefing on every pressure group, over the
// intelligence backdrop.
#pragma once

/*
 * One row per pressure group, in the manager's order: name (extremist groups marked by an
 * icon), trend arrow, estimated membership and threat bar; the effectiveness of the security
 * services at the bottom. The panel grows with the groups up to 760 pixels and the list then
 * scrolls by whole rows. The rows show the groups as they were when the window opened.
 * Full-screen, modal and a dialog (Escape closes it); at most one at a time. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_IconButton;
class GUI_ScrollingWindow;
class SIM_PressureGroupBase;

class GUI_PressureGroup : public GUI_WindowBase
{
public:
    explicit GUI_PressureGroup(SIM_PressureGroupBase* group);

    // The estimate shown for a group: members x the mission's population, for an extremist
    // group scaled once more; "" without members.
    static std::string MembershipOf(const SIM_PressureGroupBase* group);

    // Places bar, arrow and icon once the row is positioned.
    void Initialise();
    void Draw() override;

    SIM_PressureGroupBase* PGroup; // not owned
    CTexturedSprite Arrow;
    CTexturedSprite BarBackground;
    CTexturedSprite Bar;
    CTexturedSprite ExtremistIcon;
    float Threat; // 0..1
    std::string Membership;
};

class GUI_Intel : public GUI_WindowBase
{
public:
    static constexpr int kPanelWidth = 1024;
    static constexpr int kRowHeight = 25;
    static constexpr int kMaxPanelHeight = 760;

    GUI_Intel();
    ~GUI_Intel() override;

    // Replaces an open intel window, under a screen transition.
    static void Create();
    // The close button's callback; the argument is ignored.
    static void Close(unsigned long);

    // The panel's height for so many groups.
    static int PanelHeight(int groups);

    void Populate();
    // Attaches the rows from the scroll position down as far as the list shows.
    void ArrangeIcons();
    void Draw() override;
    bool IsDialog() override { return true; }

    RECT Panel{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr; // owned by the button list
    CTexturedSprite Backdrop;
    std::string GroupNameHeader;
    std::string MembershipHeader;
    std::string ThreatHeader;
    std::string Title;
    std::string Effectiveness;
    std::vector<GUI_PressureGroup*> Rows;      // owned, attached to the window or not
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    GUI_WindowBackground Frame;
    RECT ListArea{0, 0, 0, 0};
    int Sound = -1; // the intelligence sound's source, -1 until it plays
    bool BFirstFrame = true;

    static GUI_Intel* PTheWindow; // non-null while open
};
