// A round map icon bound to one neuron.
#include "GUI_IconBase.h"

#include "GUI_IconManager.h"
#include "SIM_Neuron.h"

GUI_IconBase::GUI_IconBase() : GUI_ButtonBase(nullptr, 0)
{
    GUI_GetIconManager()->AddIcon(this);
}

GUI_IconBase::~GUI_IconBase()
{
    // The neuron outlives its icon: the game releases the screen before the simulation.
    if (PNeuron && PNeuron->PIcon == this) PNeuron->PIcon = nullptr;
    GUI_GetIconManager()->RemoveIcon(this);
}

void GUI_IconBase::SetNeuron(SIM_Neuron* neuron)
{
    PNeuron = neuron;
    if (neuron) neuron->PIcon = this;
}

V2 GUI_IconBase::Centre() const
{
    return V2{(Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f};
}

void GUI_IconBase::PlaceAt(V2 centre, float radius)
{
    SetPosition(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}
