// Every map icon of the game screen.
#pragma once

#include "CTexturedSprite.h"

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
    // Every icon's sprites in three batches: discs, then pictures, then rings.
    void Draw();
    // Gives the click to the first icon under the mouse; false when none is.
    bool CheckClick();

    std::list<GUI_IconBase*> All;
    GUI_TexturedSpriteList Bases;    // not owning
    GUI_TexturedSpriteList Pictures; // not owning
    GUI_TexturedSpriteList Rings;    // not owning
    float FadeAlpha = 1.0f;          // the opacity of every icon not highlighted, and of the sector edges
};

GUI_IconManager* GUI_GetIconManager();
