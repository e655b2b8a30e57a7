// A small horizontal bar coloured red, yellow or green by its value, drawn from the interface atlas.
#include "GUI_ValueBar.h"

#include <algorithm>

namespace
{
// Builds the bar from two rows of three sprites, a background and a fill drawn over it, each with
// two fixed caps and a middle that takes up the rest. The constructor sets texture and UVs once.
// SetPercentage then turns the value and Rect into positions and colours, and Draw only submits
// the sprites. The fill's colours pass through FillTop and FillBottom, which ApplyFillColours
// copies into the three fill sprites after each change.
constexpr const char* kAtlas = "ui_atlas1.dds";
// The bar's cells in the atlas: the background above the fill.
constexpr float kAtlasLeft = 0, kAtlasRight = 0.0625f;
constexpr float kBackTop = 0.75f, kBackBottom = 0.8125f;
constexpr float kFillTop = 0.8125f, kFillBottom = 0.875f;
// This floor also keeps the width of FillMiddle, fill - kMinFill, from going negative.
constexpr float kMinFill = 2 * GUI_ValueBar::kCapWidth;

struct Band
{
    LibColor Top, Bottom;
};
constexpr Band kRed{{234, 39, 39, 255}, {157, 32, 32, 255}};
constexpr Band kYellow{{255, 197, 41, 255}, {255, 132, 0, 255}};
constexpr Band kGreen{{118, 218, 63, 255}, {82, 157, 32, 255}};

void SetPieceUV(CTexturedSprite& s, float uLeft, float uRight, float atlasTop, float atlasBottom)
{
    s.SetUV(uLeft, 0, uRight, 1);
    s.AdjustUVToAtlas(kAtlasLeft, atlasTop, kAtlasRight, atlasBottom);
}

// x and y are the sprite's centre: a cap 8 wide placed at left + 4 covers left to left + 8.
void Place(CTexturedSprite& s, float width, float x, float y)
{
    s.Width = width;
    s.Height = GUI_ValueBar::kHeight;
    s.PlaceLocal(x, y);
    s.ClampTexelsToPixels();
}
} // namespace

GUI_ValueBar::GUI_ValueBar()
{
    for (CTexturedSprite* s : {&BackLeft, &BackMiddle, &BackRight, &FillLeft, &FillMiddle, &FillRight})
        s->SetTexture(kAtlas);
    // The right cap starts at 0.7, not 0.75: the art's cap is wider than a quarter.
    SetPieceUV(BackLeft, 0, 0.25f, kBackTop, kBackBottom);
    SetPieceUV(BackMiddle, 0.25f, 0.5f, kBackTop, kBackBottom);
    SetPieceUV(BackRight, 0.7f, 1, kBackTop, kBackBottom);
    SetPieceUV(FillLeft, 0, 0.25f, kFillTop, kFillBottom);
    SetPieceUV(FillMiddle, 0.25f, 0.5f, kFillTop, kFillBottom);
    SetPieceUV(FillRight, 0.7f, 1, kFillTop, kFillBottom);
}

void GUI_ValueBar::SetPercentage(float value, bool inverted)
{
    Value = std::clamp(value, 0.0f, 1.0f);
    // Only the colour is inverted, not the length: 0.8 inverted is judged as 0.2 and gives a red
    // bar that is 80 percent full.
    const float judged = inverted ? 1 - Value : Value;
    const Band& band = judged < kLowBand ? kRed : judged < kHighBand ? kYellow : kGreen;
    FillTop = band.Top;
    FillBottom = band.Bottom;
    // The bands bring their own alpha of 255, but the background keeps its colour, so an alpha
    // left by SetBrightness must be reset here.
    BackgroundColour.a = 255;
    ApplyFillColours();
    for (CTexturedSprite* s : {&BackLeft, &BackMiddle, &BackRight})
        s->SetVertexColor(BackgroundColour);

    const float left = static_cast<float>(Rect.left), right = static_cast<float>(Rect.right);
    const float w = right - left, cy = (Rect.top + Rect.bottom) / 2.0f;
    const float fill = std::max(w * Value, kMinFill);
    Place(BackLeft, kCapWidth, left + 4, cy);
    Place(BackRight, kCapWidth, right - 4, cy);
    // Two pixels wider than the gap, so it overlaps each cap by one: at width 100 it is 86 wide
    // and runs from left + 7 to left + 93.
    Place(BackMiddle, w - 2 * kCapWidth + 2, (left + right) / 2, cy);
    Place(FillLeft, kCapWidth, left + 4, cy);
    Place(FillRight, kCapWidth, left + fill - 4, cy);
    // At width 100 and value 0.5 the fill is 50, so the middle is 34 wide and runs from left + 8
    // to left + 42, where the right cap begins.
    Place(FillMiddle, fill - kMinFill, left + kCapWidth + (fill - kMinFill) / 2, cy);
}

void GUI_ValueBar::ForceColors(LibColor top, LibColor bottom)
{
    FillTop = top;
    FillBottom = bottom;
    ApplyFillColours();
}

void GUI_ValueBar::SetBrightness(float brightness)
{
    const int alpha = static_cast<int>(brightness * 255);
    FillTop.a = FillBottom.a = BackgroundColour.a = alpha;
    ApplyFillColours();
    for (CTexturedSprite* s : {&BackLeft, &BackMiddle, &BackRight})
        s->SetVertexColor(BackgroundColour);
}

void GUI_ValueBar::ApplyFillColours()
{
    for (CTexturedSprite* s : {&FillLeft, &FillMiddle, &FillRight})
        s->SetColorGradient(FillTop, FillBottom);
}

void GUI_ValueBar::Draw()
{
    if (!BVisible) return;
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    for (CTexturedSprite* s : {&BackLeft, &BackMiddle, &BackRight, &FillLeft, &FillMiddle, &FillRight})
        s->Draw();
    engine->SetLinearFilter();
}
