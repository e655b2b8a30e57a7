// A round map icon bound to one neuron: the common type of policy, statistic and situation
// icons and of the voter-group strips.
#pragma once

#include "CTexturedSprite.h"
#include "GUI_ButtonBase.h"
#include "LibColor.h"
#include "GUtils.h"

class GUI_IconConnector;
class SIM_Neuron;

/*
 * Hovered for 51 still frames, an icon lights itself and its effect lines and the icon
 * manager fades every other icon out; the lines' far ends ring green or red. The icon owns
 * its connector (its lines) and a tooltip with its neuron's name, which only the lines wake.
 * Main thread, or the worker with the renderer lock held (deletion only).
 */
class GUI_IconBase : public GUI_ButtonBase
{
public:
    static constexpr int kHoverFrames = 51;   // still frames before a hovered icon lights
    static constexpr int kTooltipFrames = 60; // still frames before the name shows

    GUI_IconBase();
    ~GUI_IconBase() override;

    using GUI_ButtonBase::SetPosition;
    // Places the button, its tooltip, and sizes the disc, the picture and the ring around its centre.
    void SetPosition(float left, float top, float right, float bottom) override;
    // Adds the icon's sprites to the manager's batches at the fade's opacity (drawn at once
    // while the tutorial's highlight redraws it).
    void Draw() override;

    // Lit: drawn at full opacity with its ring, and the other icons fade.
    virtual void Highlight();
    virtual void UnHighlight();
    // The per-frame hover test.
    virtual void Update();
    // Wakes the tooltip; false without one.
    virtual bool Touch();
    // The round test: within half the icon's width of its centre.
    virtual bool PointInside(float x, float y);

    // Binds the icon to its neuron, names the tooltip after it and writes itself into the
    // neuron's icon pointer.
    void SetNeuron(SIM_Neuron* neuron);
    // The middle of the icon's rectangle: distances between icons are measured here.
    V2 Centre() const;
    // Places the icon as the square of side 2 * radius centred on the point.
    void PlaceAt(V2 centre, float radius);

    SIM_Neuron* PNeuron = nullptr;           // not owned
    CTexturedSprite BaseSprite;              // the round disc behind the picture
    CTexturedSprite RingSprite;              // the highlight ring
    CTexturedSprite PictureSprite;           // the neuron's own picture
    GUI_IconConnector* PConnector = nullptr; // owned: the lines that touch this icon
    float Alpha = 1.0f;                      // the opacity of the last draw
    bool BHighlighted = false;
    bool BTooltipPlaced = false; // the tooltip sits under the icon's present place
    int CentreSlot = -1;         // where the icon manager keeps its centre for the layout
    LibColor BaseBottom{255, 255, 255, 255};
    LibColor BaseTop{255, 255, 255, 255};
    LibColor PictureTint{24, 24, 24, 255};
    LibColor HoverRing{48, 128, 180, 255};
    LibColor LowerRing{197, 34, 3, 255}; // at the end of a line that lowers
    LibColor RaiseRing{78, 181, 6, 255}; // at the end of a line that raises or is neutral
    LibColor RingColour{255, 255, 255, 0};
    LibColor RestRing{255, 255, 255, 0};
};
