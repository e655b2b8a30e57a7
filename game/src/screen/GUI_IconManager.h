// Every map icon of the game screen.
#pragma once

#include <list>

/*
 * The list of every live map icon, in creation order: each icon enters it in its constructor
 * and leaves it in its destructor. Main thread, or the worker with the renderer lock held.
 */

class GUI_IconBase;

class GUI_IconManager
{
public:
    void AddIcon(GUI_IconBase* icon);
    void RemoveIcon(GUI_IconBase* icon);

    std::list<GUI_IconBase*> All;
    float FadeAlpha = 1.0f; // the opacity of every icon not highlighted, and of the sector edges
};

GUI_IconManager* GUI_GetIconManager();
