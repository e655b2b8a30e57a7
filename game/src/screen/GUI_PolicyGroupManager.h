// The policy-group sectors of the game screen and their icons.
#pragma once

/*
 * The least the simulation core calls of GUI_PolicyGroupManager; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_PolicyGroupManager
{
public:
    static void Open();
    static void Close();
    static void ClearAllIcons();
    static GUI_PolicyGroupManager* PTheWindow; // the open window, null when none
};
