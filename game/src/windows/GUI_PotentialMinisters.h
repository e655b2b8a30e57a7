// The hiring list: every free minister, two to a row in a scrolling grid; with a post to fill, each panel
// has a hire button.
#pragma once

/*
 * A full-screen modal window (one at a time, PTheWindow) that replaces the cabinet screen.
 * Browsing (no post) shows the panels without hire buttons. Filling a post, a hire appoints
 * the minister through SIM_Hiring::Hire and reopens the cabinet; the close button reopens it
 * too, Escape does not. The list owns every panel; only the panels on display are children.
 * One wheel notch moves the grid by one row. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_Minister;
class GUI_ScrollingWindow;
class GUI_ValueBar;
class SIM_Minister;
class SIM_PolicyGroup;

// One free minister of the list.
class GUI_PotentialMinister : public GUI_WindowBase
{
public:
    static constexpr float kHeight = 191;

    GUI_PotentialMinister(SIM_Minister* minister, bool hiring);
    ~GUI_PotentialMinister() override = default;

    void Initialise();
    void Draw() override;
    void DrawJob(float x, float y, SIM_PolicyGroup* group);
    // The hire button; the argument is the panel.
    static void Hire(unsigned long panel);

    SIM_Minister* PMinister = nullptr;
    GUI_Minister* PPicture = nullptr;      // a child
    GUI_ButtonText* PHireButton = nullptr; // null when browsing
    std::string FullName, DesiredLabel, ExperienceLabel, SympathiesLabel, LoyaltyLabel, CapitalText;
    GUI_ValueBar* PExperience = nullptr; // children
    GUI_ValueBar* PLoyalty = nullptr;
    bool BCapital = false;
    GUI_WindowBackground Background;
    CTexturedSprite CapitalIcon;
    float ValueX = 0; // the value column
};

class GUI_PotentialMinisters : public GUI_WindowBase
{
public:
    static void Create(SIM_PolicyGroup* group);
    // The close button: the list goes and the cabinet screen comes back.
    static void Close(unsigned long unused);

    explicit GUI_PotentialMinisters(SIM_PolicyGroup* group);
    ~GUI_PotentialMinisters() override;

    // Appoints the minister to the post being filled, then reopens the cabinet screen. A
    // refused appointment keeps the list open.
    void Hire(SIM_Minister* minister);
    void Populate();
    void ArrangeIcons();
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    static GUI_PotentialMinisters* PTheWindow;

    SIM_PolicyGroup* PHiringGroup = nullptr;    // null when browsing
    std::vector<GUI_PotentialMinister*> Panels; // owned; children only while shown
    GUI_IconButton* PCloseButton = nullptr;
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    RECT PanelRect{0, 0, 0, 0};
    GUI_WindowBackground Background;
    std::string Title;
};
