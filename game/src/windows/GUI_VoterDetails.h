// The voter-group details window: the group's name, description and picture over two tabs, the summary
// (share, opinion, cynicism, history, influences, sympathetic ministers) and a focus group of its voters.
#pragma once

/*
 * Full-screen and modal; one open at a time (PTheWindow). Opened by the group's strip in the
 * map's column, by the details request for a group or for the global socialism and
 * liberalism (then on the membership tab), and by a row of the polls. Opening another
 * replaces it; opening and closing each start a screen transition. A group without members
 * has no focus-group tab. The panel is 1240 pixels wide from 1280-pixel screens on, else
 * 1024, and 740 high. The texts are built at opening; the graphs and lists read live
 * values, so the window goes before the simulation does. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_FocusGroup;
class GUI_IconButton;
class GUI_VoterDetailsSummary;
class SIM_VoterType;

class GUI_VoterDetails : public GUI_WindowBase
{
public:
    static constexpr int kWideScreen = 1280; // from here on the wide panel
    static constexpr int kPictureWidth = 256, kPictureHeight = 512;

    // A null group is reported ("pgroup") and opens nothing.
    static void Create(SIM_VoterType* group);
    static void Close(unsigned long);
    // The tab buttons' callback: 0 the summary, 1 the focus group (when there is one).
    static void SetTab(unsigned long tab);

    explicit GUI_VoterDetails(SIM_VoterType* group);
    ~GUI_VoterDetails() override;

    void Draw() override;

    GUI_FocusGroup* PFocusGroup = nullptr;       // a child; null for a group without members
    GUI_VoterDetailsSummary* PSummary = nullptr; // a child
    SIM_VoterType* PGroup = nullptr;             // not owned
    CTexturedSprite Picture;
    RECT Outer{0, 0, 0, 0};
    RECT Header{0, 0, 0, 0};
    RECT Body{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr; // buttons
    bool BHasPicture = false;
    GUI_ButtonText* PSummaryButton = nullptr;
    GUI_ButtonText* PFocusGroupButton = nullptr; // null for a group without members
    GUI_WindowBackground HeaderFrame, BodyFrame;

    static GUI_VoterDetails* PTheWindow;
    static int Opened;           // windows opened since start
    static const void* PSubject; // the group of the last one opened
};
