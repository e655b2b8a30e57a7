// The achievements screen: a full-screen modal panel with a scrolling grid of tiles.
#pragma once

/*
 * One open at a time (PTheWindow), built by Create from the game screen's control panel and
 * closed by its close icon or the window manager. Three columns of 160-pixel rows when the
 * screen is at least 1680 pixels wide, two otherwise. The screen owns every tile and makes
 * only the visible ones its children; the scroll position counts rows. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_Achievement;
class GUI_AchievementProgress;
class GUI_IconButton;
class GUI_ScrollingWindow;

class GUI_Achievements : public GUI_WindowBase
{
public:
    static constexpr int kRowHeight = 160;
    static constexpr int kWideScreen = 1680; // from this width three columns of tiles

    // The panel's rectangle and the columns of tiles on a screen of that size.
    static RECT PanelFor(int width, int height);
    static int ColumnsFor(int width);

    static void Create();
    static void Close(unsigned long);

    GUI_Achievements();
    ~GUI_Achievements() override;

    void Populate();
    void ArrangeIcons();
    int Columns() const { return BWide ? 3 : 2; }

    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    std::vector<GUI_Achievement*> PTiles;      // catalogue order; owned
    RECT PanelRect{0, 0, 0, 0};
    GUI_IconButton* PCloseIcon = nullptr; // owned by the button list
    GUI_WindowBackground Background;
    GUI_AchievementProgress* PProgress = nullptr; // owned, drawn by the screen, not a child
    RECT GridRect{0, 0, 0, 0};                    // the tiles' area and clip rectangle
    std::string Title;
    bool BWide = false;

    static GUI_Achievements* PTheWindow;
};
