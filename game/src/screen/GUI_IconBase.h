// A round map icon bound to one neuron: the common type of policy, statistic and situation
// icons and of the voter-group strips.
#pragma once

#include "CTexturedSprite.h"
#include "GUI_ButtonBase.h"
#include "LibColor.h"
#include "GUtils.h"

class SIM_Neuron;

class GUI_IconBase : public GUI_ButtonBase
{
public:
    GUI_IconBase();
    ~GUI_IconBase() override;

    using GUI_ButtonBase::SetPosition;
    // Places the button and sizes the disc, the picture and the ring around its centre.
    void SetPosition(float left, float top, float right, float bottom) override;
    // Adds the icon's sprites to the manager's batches at the fade's opacity.
    void Draw() override;

    // Binds the icon to its neuron and writes itself into the neuron's icon pointer.
    void SetNeuron(SIM_Neuron* neuron);
    // The middle of the icon's rectangle: distances between icons are measured here.
    V2 Centre() const;
    // Places the icon as the square of side 2 * radius centred on the point.
    void PlaceAt(V2 centre, float radius);

    SIM_Neuron* PNeuron = nullptr; // not owned
    CTexturedSprite BaseSprite;    // the round disc behind the picture
    CTexturedSprite RingSprite;    // the highlight ring
    CTexturedSprite PictureSprite; // the neuron's own picture
    LibColor BaseBottom{255, 255, 255, 255};
    LibColor BaseTop{255, 255, 255, 255};
    LibColor PictureTint{24, 24, 24, 255};
    float Alpha = 1.0f;
    bool BHighlighted = false;
};
