// A large bar with rounded ends and a colour gradient: a background and a fill, each of two caps and a
// middle.
#include "GUI_RoundedValueBar.h"

#include <algorithm>

namespace
{
constexpr float kVBottom = 0.8125f; // the art's bar ends above the texture's bottom
constexpr float kCapU = 0.25f;      // a cap is a quarter of the texture
constexpr float kRightCapU = 0.75f;
} // namespace

GUI_RoundedValueBar::GUI_RoundedValueBar()
{
    BackgroundTexture.SetTexture("ui_large_progbar_bg.dds");
    FillTexture.SetTexture("ui_large_progbar.dds");
    for (int base : {BG_LEFT, FILL_LEFT})
    {
        Sprites[base].SetUV(0, 0, kCapU, kVBottom);
        Sprites[base + 1].SetUV(kCapU, 0, 0.5f, kVBottom);
        Sprites[base + 2].SetUV(kRightCapU, 0, 1, kVBottom);
    }
    for (BaseSprite& s : Sprites)
        s.Height = kHeight;
}

void GUI_RoundedValueBar::SetColor(LibColor top, LibColor bottom)
{
    Colour = top;
    for (int s : {FILL_LEFT, FILL_MIDDLE, FILL_RIGHT})
        Sprites[s].SetColorGradient(top, bottom);
}

void GUI_RoundedValueBar::Initialise()
{
    const float left = static_cast<float>(Rect.left), right = static_cast<float>(Rect.right);
    const float w = right - left, cy = (Rect.top + Rect.bottom) / 2.0f;
    auto place = [&](SPRITES s, float width, float x)
    {
        Sprites[s].Width = width;
        Sprites[s].PlaceLocal(x, cy);
        Sprites[s].ClampTexelsToPixels();
    };
    place(BG_LEFT, kCapWidth, left + kCapWidth / 2);
    place(BG_RIGHT, kCapWidth, right - kCapWidth / 2);
    place(BG_MIDDLE, w - 2 * kCapWidth, (left + right) / 2);

    const float fill = std::max(w * Value, 0.0f);
    const float leftCap = std::min(fill, kCapWidth);
    // The UVs are set afresh every time, so a shorter fill after a longer one cuts again.
    Sprites[FILL_LEFT].SetUV(0, 0, fill <= kCapWidth ? fill / kCapWidth * kCapU : kCapU, kVBottom);
    const float rest = fill - leftCap;
    float rightCap = rest, middle = 0;
    if (rest > kCapWidth)
    {
        rightCap = kCapWidth;
        middle = rest - kCapWidth;
    }
    Sprites[FILL_RIGHT].SetUV(kRightCapU, 0, kRightCapU + rightCap / kCapWidth * kCapU, kVBottom);
    place(FILL_LEFT, leftCap, left + leftCap / 2);
    place(FILL_MIDDLE, middle, left + leftCap + middle / 2);
    place(FILL_RIGHT, rightCap, left + leftCap + middle + rightCap / 2);
}

void GUI_RoundedValueBar::MaybeDraw(SPRITES sprite)
{
    if (Sprites[sprite].Width > 0) Sprites[sprite].Draw();
}

void GUI_RoundedValueBar::Draw()
{
    if (!BVisible) return;
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    BackgroundTexture.Set();
    for (SPRITES s : {BG_LEFT, BG_RIGHT, BG_MIDDLE})
        Sprites[s].Draw();
    FillTexture.Set();
    for (SPRITES s : {FILL_LEFT, FILL_RIGHT, FILL_MIDDLE})
        MaybeDraw(s);
    engine->SetLinearFilter();
}
