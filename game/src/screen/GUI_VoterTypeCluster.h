// The column of voter-group strips in the middle of the game screen.
#pragma once

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <vector>

class GUI_VoterTypeStrip;

/*
 * The column window, centred on the screen: 480 pixels wide, three strips to a row of 42
 * pixels, and 27 more for the polls bar along its bottom; never under 321 pixels high, so
 * that every group's row stays clear of the bar. It is registered with the window manager
 * but neither claims the mouse nor swallows clicks: a click beside every strip goes on to
 * the map. The icon manager draws the strips, the game mode the frame (DrawBackground), the
 * column itself only the polls bar. Main thread, or the worker with the renderer lock held.
 */
class GUI_VoterTypeCluster : public GUI_WindowBase
{
public:
    static constexpr int kCellWidth = 160;
    static constexpr int kCellHeight = 42;
    static constexpr int kCellInset = 2;

    // The whole column: a strip for every voter group, the polls bar and the frame.
    GUI_VoterTypeCluster();
    // The column's rectangle only, for that many voter groups: no strips, not registered.
    explicit GUI_VoterTypeCluster(int groups);
    ~GUI_VoterTypeCluster() override;

    static void Open();
    static void Close();
    // The column's rectangle for that many voter groups on a screen of that size.
    static RECT ColumnRect(int groups, int screenWidth, int screenHeight);

    void AddStrips();
    void ArrangeStrips();
    void Refresh();
    // The frame, at the icons' fade.
    void DrawBackground();
    void Draw() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    std::vector<GUI_VoterTypeStrip*> Strips; // owned, in the voter manager's order
    RECT FrameRect{0, 0, 0, 0};
    GUI_WindowBackground Frame;

    static GUI_VoterTypeCluster* PTheWindow; // the open column, null when none
};
