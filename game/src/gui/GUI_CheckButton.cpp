// A check box with a label: only the box reacts to the mouse.
#include "GUI_CheckButton.h"

#include "GTranslation.h"
#include "GUI_FeatureManager.h"
#include "app_game.h"
#include "LibTextEngine.h"

#include <cstring>

namespace
{
// Draws a box, its fill when checked and a label beside it, and toggles on clicks that land in the
// box. BoxRect and Draw derive the box from the same offsets, so the clickable area matches the
// picture; change them together. CheckClick narrows the base class's hit area, while hover still
// goes by the whole rectangle.
constexpr float kBoxX = 37; // box centre from the button's left and top
constexpr float kBoxY = 21;
} // namespace

GUI_CheckButton::GUI_CheckButton(const char* key, Callback callback, int arg)
    : GUI_ButtonBase(callback, static_cast<unsigned long>(arg))
{
    SetRawText(GTranslation::GetString(key));
    BoxSprite.Width = BoxSprite.Height = kBoxSize;
    FillSprite.Width = FillSprite.Height = kBoxSize;
    LabelBackground.SetTexture(GUI_TextureCache::TEXTURE_HIGHLIGHT);
}

void GUI_CheckButton::SetRawText(const char* text)
{
    // strncpy writes no terminator when the text fills its limit, so the last byte is set by hand;
    // 63 bytes of text remain.
    std::strncpy(Label, text ? text : "", kLabelSize - 1);
    Label[kLabelSize - 1] = '\0';
}

RECT GUI_CheckButton::BoxRect() const
{
    const int half = static_cast<int>(kBoxSize / 2);
    // A button at left 100, top 200 has its centre at 137, 221 and its box from 120, 204 to 154,
    // 238. PtInRect leaves out the right and bottom edges.
    const int cx = Rect.left + static_cast<int>(kBoxX), cy = Rect.top + static_cast<int>(kBoxY);
    return RECT{cx - half, cy - half, cx + half, cy + half};
}

bool GUI_CheckButton::CheckClick(float x, float y)
{
    const RECT box = BoxRect();
    if (!PtInRect(&box, POINT{static_cast<int32_t>(x), static_cast<int32_t>(y)})) return false;
    // Flipped before Click so that the callback already reads the new state.
    if (BEnabled && GUI_GetFeatureManager()->IsButtonAllowed(Name)) BChecked = !BChecked;
    Click(); // last: the callback may delete this button
    return true;
}

void GUI_CheckButton::Draw()
{
    GUI_ButtonBase::Draw();
    const float cx = Rect.left + kBoxX, cy = Rect.top + kBoxY;
    // Loaded at the first draw; afterwards PRecord is set and the load is skipped.
    if (!BoxTexture.PRecord) BoxTexture.SetTexture("gui_square.dds");
    // The sprite has no texture of its own, so the right one must be set just before it is drawn.
    BoxTexture.Set();
    BoxSprite.PlaceLocal(cx, cy);
    BoxSprite.Draw();
    if (BChecked)
    {
        if (!FillTexture.PRecord) FillTexture.SetTexture("gui_checkbox_fill.dds");
        FillTexture.Set();
        FillSprite.PlaceLocal(cx, cy);
        FillSprite.Draw();
    }
    if (!BShowLabel) return;
    LabelRect = {Rect.left + 64, Rect.top + 5, Rect.right - 10, Rect.bottom - 5};
    if (!BHideLabelBackground)
    {
        LabelBackground.SetPosition(LabelRect, 8, true);
        LabelBackground.Draw();
    }
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Label, static_cast<float>(LabelRect.left), Rect.top + 6.0f, GetGame()->ColourBlack,
                         0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}
