// The polls window: voter groups' happiness, a focus group, policy popularity, the changes since
// the start and the political compass, one tab at a time over the shared backdrop.
#pragma once

/*
 * One open at a time (PTheWindow). Full-screen but not modal. Each opening builds all five
 * panels fresh (they read the simulation when built) and shows tab 0; a second Create deletes
 * the open window first. PTheWindow is set before the panels are built, so they can read
 * BLargeLayout and the frame. RefreshPolicies rebuilds the policy tab after a cancel. Main
 * thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_CompassProgress;
class GUI_IconButton;
class GUI_PollsChanges;
class GUI_PollsFocusGroup;
class GUI_PollsPolicies;
class GUI_PollsVoterTypes;

class GUI_Polls : public GUI_WindowBase
{
public:
    enum TAB
    {
        TAB_VOTERTYPES = 0,
        TAB_FOCUSGROUP = 1,
        TAB_POLICIES = 2,
        TAB_CHANGES = 3,
        TAB_COMPASS = 4,
        TAB_COUNT = 5
    };
    static constexpr int kLargeWidth = 1280; // from here on the frame is 1240 wide
    static constexpr int kWideWidth = 1600;  // from here on 1500

    // Deletes an open window, starts a transition and opens a new one on tab 0.
    static void Create();
    // The close icon's callback: deletes the open window.
    static void Close(unsigned long);
    // The tab buttons' callback; nothing without an open window or for a tab beyond 4.
    static void ClickTab(unsigned long tab);
    // The visible frame on a screen of that size.
    static RECT FrameFor(int screenWidth, int screenHeight);
    // The tab buttons' width on a screen that wide.
    static int TabWidthFor(int screenWidth);

    GUI_Polls();
    ~GUI_Polls() override;

    void SetCurrentTab(TAB tab);
    // Builds the policy tab again, as after a policy was cancelled under the open window.
    void RefreshPolicies();
    void Draw() override;
    // The panel of a tab.
    GUI_WindowBase* Panel(int tab) const;

    RECT Frame{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr; // owned through the button list
    int CurrentTab = TAB_VOTERTYPES;
    GUI_CompassProgress* PCompass = nullptr; // children
    GUI_PollsVoterTypes* PVoterTypes = nullptr;
    GUI_PollsPolicies* PPolicies = nullptr;
    GUI_PollsFocusGroup* PFocusGroup = nullptr; // the whole electorate's focus group panel
    GUI_PollsChanges* PChanges = nullptr;
    GUI_ButtonText* PTabButtons[TAB_COUNT] = {}; // owned through the button list
    GUI_WindowBackground Background;
    bool BLargeLayout = false; // the screen is at least kLargeWidth wide

    static GUI_Polls* PTheWindow;
    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed: the window itself
};
