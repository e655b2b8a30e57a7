// A button that flips between on and off with each click that goes through.
#include "GUI_ToggleButton.h"

#include "GUI_FeatureManager.h"

// Keeps an on/off state and shows it by drawing one of two sprites, stretched over the button's
// rectangle. Click changes the state before it hands over to the base class, and Draw puts the
// sprite down before the base class draws.
GUI_ToggleButton::GUI_ToggleButton(const char* texture, Callback callback, unsigned long arg)
    : GUI_ButtonBase(callback, arg)
{
    if (texture)
    {
        OnSprite.SetTexture(texture);
        OffSprite.SetTexture(texture);
    }
}

void GUI_ToggleButton::Click()
{
    // A disabled or disallowed button keeps its state.
    if (BEnabled && GUI_GetFeatureManager()->IsButtonAllowed(Name)) BOn = !BOn;
    GUI_ButtonBase::Click();
}

void GUI_ToggleButton::Draw()
{
    CTexturedSprite& sprite = BOn ? OnSprite : OffSprite;
    sprite.Width = static_cast<float>(Rect.right - Rect.left);
    sprite.Height = static_cast<float>(Rect.bottom - Rect.top);
    sprite.PlaceLocal((Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f);
    sprite.SetVertexColor(255, 255, 255, BEnabled ? 255 : 32);
    sprite.Draw();
    GUI_ButtonBase::Draw();
}
