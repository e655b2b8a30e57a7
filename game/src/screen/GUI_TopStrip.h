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
};
