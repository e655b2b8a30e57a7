// One voter group's strip in the column of the game screen.
#pragma once

#include "BaseSprite.h"
#include "CTexturedSprite.h"
#include "GCachedString.h"
#include "GUI_IconBase.h"
#include "GUI_WindowBackground.h"
#include "LibColor.h"

#include <string>

class GUI_ValueBar;
class SIM_VoterType;

/*
 * The group's name, a bar for its share of all voters, a value bar for its mood and, when
 * the mood moved by more than 0.1 since last turn, a green or red arrow beside the bar. It is
 * a map icon: it fades with the others, lights its lines (only effects acting on the group)
 * after 6 still frames, and opens the group's details when clicked. Hover and clicks use its
 * rectangle, not the round test. Its shares and arrow show the state of the last rebuild.
 * Main thread, or the worker with the renderer lock held (deletion only).
 */
class GUI_VoterTypeStrip : public GUI_IconBase
{
public:
    static constexpr int kHoverFrames = 5; // lights after more still frames than this
    static constexpr double kArrowChange = 0.1;

    explicit GUI_VoterTypeStrip(SIM_VoterType* group);
    ~GUI_VoterTypeStrip() override;

    // Sizes the quads and the bar to the strip and fills them; after the strip is placed.
    void Initialise();
    // Trend arrow, share and mood from the simulation.
    void Refresh();
    void Update() override;
    void Draw() override;
    void Click() override;
    bool PointInside(float x, float y) override;

    ::BaseSprite BackQuad; // the class, not the inherited disc sprite
    ::BaseSprite ShareQuad;
    SIM_VoterType* PGroup;            // not owned
    GUI_ValueBar* PMoodBar = nullptr; // owned
    CTexturedSprite Arrow;
    bool BArrowShown = false;
    LibColor ArrowColour{255, 255, 255, 255};
    RECT FrameRect{0, 0, 0, 0};
    GUI_WindowBackground Frame; // shown while lit
    GCachedString Label;
    std::string LabelText;
};
