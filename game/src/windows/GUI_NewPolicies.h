// The new-policies window: a tab per policy area, the area's policies not yet in force (those the player
// can afford first) and the details pane with the button that introduces the one picked.
#pragma once

/*
 * Full-screen and modal; one open at a time (PTheWindow), opened by the control panel's
 * button and the map's right click (then SetCurrentGroup). Its close icon, Escape, another
 * Create or an introduction close it. Every change of area rebuilds the list from the
 * simulation. The strips are kept in a vector that owns them; only those in view are
 * children. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_IconButton;
class GUI_NewPolicyDetails;
class GUI_NewPolicyStrip;
class GUI_ScrollingWindow;
class SIM_PolicyGroup;

// One area's tab.
class GUI_PolicyListTab : public GUI_WindowBase
{
public:
    explicit GUI_PolicyListTab(SIM_PolicyGroup* group);
    void Initialise();
    void Draw() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    SIM_PolicyGroup* PGroup = nullptr;
    GUI_WindowBackground Frame;
    std::string Label;
};

// The scrolled list of one area's policies that can still be introduced.
class GUI_PolicyList : public GUI_WindowBase
{
public:
    static constexpr int kStep = 55; // a strip is 51 high, one every 55

    GUI_PolicyList();
    ~GUI_PolicyList() override;
    void Initialise();
    void Refresh(SIM_PolicyGroup* group);
    void Populate();
    void ArrangeIcons();
    void UpdateMouseover();
    void Draw() override;
    void ClearStrips();

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    SIM_PolicyGroup* PGroup = nullptr;
    GUI_WindowBackground Frame;
    std::vector<GUI_NewPolicyStrip*> Strips;      // owned: affordable first
    std::vector<GUI_NewPolicyStrip*> ShownStrips; // also children
    RECT StripArea{0, 0, 0, 0};
    RECT ClipArea{0, 0, 0, 0};
    GUI_NewPolicyStrip* PLastHovered = nullptr;
};

class GUI_NewPolicies : public GUI_WindowBase
{
public:
    static constexpr int kPanelWidth = 1024;

    static void Create();
    static void Close(unsigned long);
    static void SetCurrentGroup(SIM_PolicyGroup* group);
    // The panel's height on a screen `screenHeight` high: 740, grown in steps of 55 while room is left.
    static int PanelHeight(int screenHeight);

    GUI_NewPolicies();
    ~GUI_NewPolicies() override;
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    GUI_NewPolicyDetails* PDetails = nullptr; // children
    GUI_PolicyList* PList = nullptr;
    RECT Panel{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr; // owned by the button list
    SIM_PolicyGroup* PCurrentGroupOfWindow = nullptr;
    GUI_WindowBackground Background;
    std::string Title;
    std::vector<GUI_PolicyListTab*> Tabs; // children

    static GUI_NewPolicies* PTheWindow;
    static int Opened;                     // openings since start
    static const void* PSubject;           // the area shown first by the last opening
    static SIM_PolicyGroup* PCurrentGroup; // the area last chosen
};
