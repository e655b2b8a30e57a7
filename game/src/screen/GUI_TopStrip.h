// The strip across the top of the game screen.
#pragma once

/*
 * The least the simulation core calls of GUI_TopStrip; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_TopStrip
{
public:
    static void Open();
    static void Close();
    // The strip's height: map icons stay below it. 62 pixels, 46 on screens at most 1024 wide.
    static int TOPSTRIPHEIGHT;
    static void SetScale(int screenWidth);
};
