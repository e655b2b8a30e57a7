// The policy-group sectors of the game screen and their icons.
#pragma once

#include "GUI_WindowBase.h"

#include <list>

class GUI_PolicyGroup;
class SIM_PolicyGroup;

/*
 * The window of every sector, one per policy group in the simulation's order. The game mode
 * draws it each frame before the effect lines and icons; it takes no input and is not in the
 * window manager. Main thread, or the worker with the renderer lock held.
 */
class GUI_PolicyGroupManager : public GUI_WindowBase
{
public:
    GUI_PolicyGroupManager();
    ~GUI_PolicyGroupManager() override;

    static void Open();
    static void Close();
    static void ClearAllIcons();
    static void Refresh();
    void Draw() override;
    GUI_PolicyGroup* GetGroup(SIM_PolicyGroup* group);
    GUI_PolicyGroup* GetGroupUnderMouse();
    void JiggleAll();
    // Settles every crowded sector until no icon of the map is crowded.
    void SettleAll();

    std::list<GUI_PolicyGroup*> Groups;        // owned
    static GUI_PolicyGroupManager* PTheWindow; // the open window, null when none
};
