// Every map icon of the game screen.
#pragma once

#include <list>

/*
 * The least the simulation core calls of GUI_IconManager; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_IconBase;

class GUI_IconManager
{
public:
    std::list<GUI_IconBase*> All;
};

GUI_IconManager* GUI_GetIconManager();
