// A round map icon bound to one neuron: the common type of policy, statistic and situation
// icons and of the voter-group strips.
#pragma once

#include "GUI_ButtonBase.h"
#include "GUtils.h"

class SIM_Neuron;

class GUI_IconBase : public GUI_ButtonBase
{
public:
    GUI_IconBase();
    ~GUI_IconBase() override;

    // Binds the icon to its neuron and writes itself into the neuron's icon pointer.
    void SetNeuron(SIM_Neuron* neuron);
    // The middle of the icon's rectangle: distances between icons are measured here.
    V2 Centre() const;
    // Places the icon as the square of side 2 * radius centred on the point.
    void PlaceAt(V2 centre, float radius);

    SIM_Neuron* PNeuron = nullptr; // not owned
    float Alpha = 1.0f;
    bool BHighlighted = false;
};
