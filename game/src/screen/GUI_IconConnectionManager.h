// The effect lines between the icons of the game screen.
#pragma once

/*
 * The least the simulation core calls of GUI_IconConnectionManager; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_IconConnectionManager
{
public:
    void Open();
    void RefreshTargets(); // rebuilds every line, as Open: a cancelled policy's lines vanish
    void Close();
    void Draw() {}
};

GUI_IconConnectionManager* GUI_GetIconConnectionManager();
