// The cabinet screen: the row of posts, the selected minister, the way to the hiring list and the
// political capital the cabinet earns.
#pragma once

/*
 * A full-screen modal window (one at a time, PTheWindow) over the shared backdrop, with a
 * 1024 x 768 panel centred on the screen. The posts row gives every department one column of
 * row width / max(7, departments), so all our posts fit the panel. Clicking a post shows it in
 * the selected-minister panel below; the reshuffle button empties every post at once. With
 * "OPTIONS_POLITICAL_CAPITAL" on, each post shows what its minister earns per turn, the
 * reshuffle has a price, and the capital box sums it up; with it off none of that shows and
 * the reshuffle is always allowed.
 *
 * Opened by the control panel, the vacant-post next turn, the capital box, the report's
 * cabinet entries and the resignation message (StaticCreate), and again after a hire. Every
 * change made here (fire, reshuffle) ends in Refresh. Callbacks that delete the screen read
 * what they need first and touch nothing of it afterwards. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_Minister;
class GUI_SelectedMinister;
class SIM_Minister;
class SIM_PolicyGroup;

// One post: the minister's picture, the department's name and the capital its minister earns.
class GUI_CabinetPost : public GUI_WindowBase
{
public:
    GUI_CabinetPost();
    ~GUI_CabinetPost() override = default;

    // After placement: reads the department and its minister.
    void Initialise(SIM_PolicyGroup* group);
    void Refresh() { Initialise(PGroup); }
    void Draw() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    GUI_Minister* PPicture = nullptr; // a child
    SIM_PolicyGroup* PGroup = nullptr;
    SIM_Minister* PMinister = nullptr; // null for a vacant post
    std::string NameText;              // cropped to the post
    std::string CapitalText;           // "+x.x", "+0" when vacant
    CTexturedSprite CapitalIcon;
    RECT NameStrip{0, 0, 0, 0};
    RECT CapitalStrip{0, 0, 0, 0};
    bool BCapital = false; // political capital in play
};

// The row of posts with the reshuffle button.
class GUI_CurrentCabinet : public GUI_WindowBase
{
public:
    static constexpr int kMinColumns = 7;

    GUI_CurrentCabinet();
    ~GUI_CurrentCabinet() override = default;

    // After placement: builds the posts and places the reshuffle button.
    void Initialise();
    void InitButton();
    void Refresh();
    void Draw() override;
    // The column width for a row of this width and this many departments.
    static int ColumnWidth(int rowWidth, int departments);
    static int ReshuffleCost();
    // The reshuffle button: every post falls vacant, the price is taken once.
    static void Reshuffle(unsigned long unused);

    GUI_WindowBackground Background;
    std::vector<GUI_CabinetPost*> Posts; // children, in department order
    GUI_ButtonText* PReshuffleButton = nullptr;
};

// The political capital the cabinet earns, the current capital and its maximum.
class GUI_CabinetCapital : public GUI_WindowBase
{
public:
    GUI_CabinetCapital();
    ~GUI_CabinetCapital() override = default;

    void Initialise();
    void Refresh() { Initialise(); }
    void Draw() override;
    // The maximum shown: the turn's cap, or before the first turn what the cabinet's points allow.
    static int ShownMaximum();

    GUI_WindowBackground Background;
    std::string Title, Description, PerTurnLabel, CurrentLabel, PerTurnValue, CurrentValue, MaxLabel,
        MaxValue;
};

class GUI_Cabinet : public GUI_WindowBase
{
public:
    static void Create();
    // The button action form of Create, for messages that offer the cabinet.
    static void StaticCreate(unsigned long arg);
    static void Close(unsigned long unused);
    // The hiring-list button: the list, browsing, replaces the screen.
    static void ShowPotentialMinisters(unsigned long unused);

    GUI_Cabinet();
    ~GUI_Cabinet() override;

    // Shows the first vacant post; false when every post is filled.
    bool SelectEmpty();
    void SelectFirst();
    void SetGroup(SIM_PolicyGroup* group);
    void Refresh();
    void Draw() override;

    static GUI_Cabinet* PTheWindow;
    static int Opened; // Create calls since start

    GUI_WindowBackground Background;
    RECT PanelRect{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr;
    GUI_CurrentCabinet* PCurrentCabinet = nullptr;     // a child
    GUI_SelectedMinister* PSelectedMinister = nullptr; // a child
    GUI_CabinetCapital* PCapital = nullptr;            // a child; null with political capital off
    GUI_ButtonText* PShowPotentialButton = nullptr;
};
