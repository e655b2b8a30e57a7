// A round map icon bound to one neuron.
#include "GUI_IconBase.h"

#include "GUI_IconManager.h"
#include "SIM_Neuron.h"

GUI_IconBase::GUI_IconBase() : GUI_ButtonBase(nullptr, 0)
{
    BaseSprite.SetTexture("ui_icon_base.dds");
    RingSprite.SetTexture("circ_highlight.dds");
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

void GUI_IconBase::SetPosition(float left, float top, float right, float bottom)
{
    GUI_ButtonBase::SetPosition(left, top, right, bottom);
    const float w = static_cast<float>(Rect.right - Rect.left),
                h = static_cast<float>(Rect.bottom - Rect.top);
    const V2 c = Centre();
    auto place = [&](CTexturedSprite& sprite, float scale) {
        sprite.PlaceVerts(c.x - w * scale / 2, c.y - h * scale / 2, c.x + w * scale / 2, c.y + h * scale / 2);
    };
    place(BaseSprite, 1.2f);
    place(PictureSprite, 0.75f);
    place(RingSprite, 1.05f);
}

void GUI_IconBase::Draw()
{
    GUI_IconManager* manager = GUI_GetIconManager();
    Alpha = BHighlighted ? 1.0f : manager->FadeAlpha;
    const int a = static_cast<int>(Alpha * 255.0f);
    if (a < 1) return;
    BaseTop.a = BaseBottom.a = PictureTint.a = a;
    BaseSprite.SetColorGradient(BaseTop, BaseBottom);
    PictureSprite.SetVertexColor(PictureTint);
    manager->Bases.Add(&BaseSprite);
    manager->Pictures.Add(&PictureSprite);
    if (BHighlighted) manager->Rings.Add(&RingSprite);
}
