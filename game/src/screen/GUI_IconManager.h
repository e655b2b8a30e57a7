// Every map icon of the game screen.
#pragma once

#include "CTexturedSprite.h"
#include "GTimer.h"

#include <list>
#include <vector>

/*
 * The list of every live map icon, in creation order: each icon enters it in its constructor
 * and leaves it in its destructor. Each frame it unlights every icon, runs their hover tests,
 * draws them in three batches and fades the icons that are not lit: out over a second while
 * any icon is lit, back in over a second when none is, a reversal continuing from the
 * present opacity. Main thread, or the worker with the renderer lock held (icons leave it).
 */

class GUI_IconBase;
class SIM_Neuron;

class GUI_IconManager
{
public:
    enum FADEMODE
    {
        FADE_OUT = 0,
        FADE_IN = 1,
        FADE_STEADY = 2,
    };

    virtual ~GUI_IconManager() = default;

    void AddIcon(GUI_IconBase* icon);
    void RemoveIcon(GUI_IconBase* icon);
    // Tells the manager an icon is lit this frame.
    void RefreshHighlightTimer() { BNoHighlight = false; }
    // One frame of every icon: fade, hover tests, then discs, pictures and rings in batches.
    virtual void Draw();
    void PreUpdateFadeMode();
    void PostUpdateFadeMode();
    // Gives the click to the first icon under the mouse (the round test) whose name the
    // feature manager allows; false when none took it.
    bool CheckClick();
    // Deletes every icon.
    void Release();
    GUI_IconBase* GetIcon(SIM_Neuron* neuron);
    void SetMoused(GUI_IconBase* icon) { PMousedIcon = icon; }
    // The squared distance from the point to the nearest icon's centre other than except,
    // from 998001 (999 pixels) down: the sector layout asks this for every point it tries.
    float GetSeparation(float x, float y, const GUI_IconBase* except);
    // Called by an icon placed anew, so the centres the layout reads follow it.
    void IconMoved(GUI_IconBase* icon);

    std::list<GUI_IconBase*> All;
    GUI_TexturedSpriteList Bases;    // not owning
    GUI_TexturedSpriteList Pictures; // not owning, sorted by texture before drawing
    GUI_TexturedSpriteList Rings;    // not owning
    int FadeMode = FADE_STEADY;
    float FadeTime = 1000.0f;            // milliseconds of a whole fade
    float FadeAlpha = 1.0f;              // the opacity of every icon not lit, and of the sector edges
    GTimer FadeTimer;                    // its total is the fade's time so far
    bool BNoHighlight = true;            // no icon lit this frame
    GUI_IconBase* PMousedIcon = nullptr; // the last icon drawn under the mouse, null when it goes

    bool BWalkAll = false; // the nearest-icon search walks every icon instead of the grid

private:
    static constexpr float kCellSize = 64; // pixels of a grid cell's side
    void GatherCentres();
    int CellOf(float x, float y) const;

    // Every icon's centre in All's order, and the icons of each cell of a screen-wide grid:
    // the layout's nearest-icon search reads them a few million times and looks only at the
    // cells that may hold something nearer than the best found. Gathered again after an icon
    // joins or leaves; a placement moves one entry.
    std::vector<const GUI_IconBase*> CentreIcons;
    std::vector<float> CentreX, CentreY;
    std::vector<int> SlotCell;               // each slot's cell, -1 off the grid
    std::vector<std::vector<int>> CellSlots; // each cell's slots
    std::vector<int> OffGrid;                // slots of icons off the screen, always looked at
    int GridWidth = 0, GridHeight = 0;
    bool BCentresStale = true;
};

GUI_IconManager* GUI_GetIconManager();
