// The mission browser: the details panel above a scrolling strip of one icon per mission.
#pragma once

/*
 * One open at a time (PTheWindow), built by the choose-mission mode's Activate and deleted by
 * its Deactivate. It covers the screen but draws only the strip's background, the details
 * panel, the scroll bar and the shown icons. It owns every icon, shown or not; the shown ones
 * are also its children for the time they are shown. Icons follow ascending GUID, equal GUIDs
 * in catalogue order, so the first icon is SIM_MissionSetup::FirstInBrowser(). An empty
 * catalogue leaves an empty strip and the play button disabled. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <vector>

class GUI_MissionDetails;
class GUI_ScrollingWindow;
class SIM_Mission;

// One mission's icon in the strip.
class GUI_Mission : public GUI_WindowBase
{
public:
    explicit GUI_Mission(SIM_Mission* mission);
    ~GUI_Mission() override = default;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;

    SIM_Mission* PMission; // not owned
    CTexturedSprite Picture;
    GUI_WindowBackground Background;
};

class GUI_MissionBrowser : public GUI_WindowBase
{
public:
    static constexpr float kIconStep = 175; // the strip's height: one icon's slot

    static void Create();
    static void Close();

    GUI_MissionBrowser();
    ~GUI_MissionBrowser() override;

    void Populate();
    void ArrangeIcons();
    void SelectMission(SIM_Mission* mission);
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    RECT Frame{0, 0, 0, 0};
    RECT IconStrip{0, 0, 0, 0};
    RECT IconArea{0, 0, 0, 0};
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    std::vector<GUI_Mission*> Icons;           // owned
    std::vector<GUI_Mission*> ShownIcons;      // children while shown
    GUI_MissionDetails* PDetails = nullptr;    // a child
    GUI_WindowBackground StripBackground;

    static GUI_MissionBrowser* PTheWindow;
};

// Ascending GUID.
bool SortMission(GUI_Mission* a, GUI_Mission* b);
