// The column of voter-group icons in the middle of the game screen.
#pragma once

#include "GUI_WindowBase.h"

/*
 * The column window, centred on the screen: 480 pixels wide, three strips to a row of 42
 * pixels, and 27 more for the polls bar along its bottom; never under 321 pixels high, so
 * that every group's row stays clear of the bar. Main thread, or the worker with the
 * renderer lock held.
 */
class GUI_VoterTypeCluster : public GUI_WindowBase
{
public:
    explicit GUI_VoterTypeCluster(int groups);
    ~GUI_VoterTypeCluster() override;

    static void Open();
    static void Close();
    // The column's rectangle for that many voter groups on a screen of that size.
    static RECT ColumnRect(int groups, int screenWidth, int screenHeight);

    static GUI_VoterTypeCluster* PTheWindow; // the open column, null when none
};
