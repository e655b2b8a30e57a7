// The strip across the top of the game screen.
#include "GUI_TopStrip.h"

#include "GUI_FinanceSummary.h"

#include "GEngine.h"
#include "GUI_ControlPanel.h"
#include "GUI_PoliticalCapital.h"
#include "GUI_TimeLine.h"
#include "app_options.h"

// Lays out the top strip from the screen's width and draws it. The constructor places the parts in
// an order that matters: the finance summary starts where the optional capital box ends, and the
// timeline fills what is left between the summary and the control panel. Open, Close and Refresh
// work through this one pointer, which the constructor sets and the destructor clears. Draw paints
// the background pieces and spacers first, then the children on top.
GUI_TopStrip* GUI_TopStrip::PTheWindow = nullptr;
int GUI_TopStrip::TOPSTRIPHEIGHT = 62;

namespace
{
constexpr float kNarrowScale = 0.75f;
constexpr int kNarrowWidth = 1024; // at most this wide: the narrow strip

void PlaceBackground(CTexturedSprite& sprite, float width, float height, float centreX)
{
    sprite.Width = width;
    sprite.Height = height;
    // Puts the sprite's top edge 20 pixels above the screen: a height of 128 gives centre 44 and a
    // span from -20 to 108, the narrow 96 gives centre 28 and a span from -20 to 76.
    sprite.PlaceLocal(centreX, height / 2 - GUI_TopStrip::kHangAbove);
    sprite.ClampTexelsToPixels();
}
} // namespace

GUI_TopStrip::FinanceLayout GUI_TopStrip::FinanceLayoutFor(int screenWidth)
{
    // The bounds are exclusive: 1279 gives two columns in 300 pixels, 1280 two in 400, and 1680 or
    // more four in 800.
    if (screenWidth < 1280) return {2, 300};
    if (screenWidth < 1480) return {2, 400};
    if (screenWidth < 1600) return {3, 600};
    if (screenWidth < 1680) return {4, 700};
    return {4, 800};
}

void GUI_TopStrip::SetScale(int screenWidth)
{
    TOPSTRIPHEIGHT = screenWidth <= kNarrowWidth ? 46 : 62;
}

GUI_TopStrip::GUI_TopStrip()
{
    PTheWindow = this;
    const int screenWidth = static_cast<int>(GEngine::GetEngine()->CurrentMode.Width);
    const float w = static_cast<float>(screenWidth);
    ScaleFactor = screenWidth <= kNarrowWidth ? kNarrowScale : 1.0f;
    // Must come before TOPSTRIPHEIGHT is read into h, or the strip would take the height of an
    // earlier screen width.
    SetScale(screenWidth);
    const float h = static_cast<float>(TOPSTRIPHEIGHT);
    GUI_WindowBase::SetPosition(0, 0, w, h);
    AddToGUI();

    const float spriteHeight = ScaleFactor * 128;
    LeftSprite.SetTexture("ui_topstrip_bg.dds");
    LeftSprite.SetUV(0, 0, 0.25f, 1);
    MiddleSprite.SetTexture("ui_topstrip_bg.dds");
    MiddleSprite.SetUV(0.25f, 0, 0.5f, 1);
    RightSprite.SetTexture("ui_topstrip_rightmost.dds");
    RightSprite.SetUV(0.453125f, 0, 1, 1);
    PlaceBackground(LeftSprite, 32, spriteHeight, 16);
    PlaceBackground(RightSprite, 70, spriteHeight, w - 35);
    // The left piece takes 32 pixels and the right one 70, so the middle stretches over w - 102.
    // At 1920 it is 1818 wide and centred on 941, from 32 to 1850.
    PlaceBackground(MiddleSprite, w - 102, spriteHeight, 32 + (w - 102) / 2);

    BClaimsMouse = false;
    BSolid = false;

    const float c = h / 2;
    float financeLeft = kFinanceLeft;
    if (APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL"))
    {
        PCapital = new GUI_PoliticalCapital();
        AddChild(PCapital);
        PCapital->SetPosition(kFinanceLeft, c - 24, kFinanceLeft + ScaleFactor * 100, c + 24);
        PCapital->Initialise();
        // The capital box pushes the finance summary to its own right edge; without the box the
        // summary starts at kFinanceLeft.
        financeLeft = static_cast<float>(PCapital->Rect.right);
    }
    const FinanceLayout finance = FinanceLayoutFor(screenWidth);
    FinanceRect = {static_cast<int>(financeLeft), static_cast<int>(c - 24),
                   static_cast<int>(financeLeft) + finance.Width, static_cast<int>(c + 24)};
    PFinance = new GUI_FinanceSummary(finance.Columns);
    AddChild(PFinance);
    PFinance->SetPosition(static_cast<float>(FinanceRect.left), static_cast<float>(FinanceRect.top),
                          static_cast<float>(FinanceRect.right), static_cast<float>(FinanceRect.bottom));
    PFinance->Initialise();

    PControlPanel = new GUI_ControlPanel();
    AddChild(PControlPanel);
    // Placed before the timeline, which needs this panel's left edge. At 1920 the panel starts at
    // 1400; with no capital box the finance summary ends at 820, so the timeline gets 820 to 1400.
    PControlPanel->SetPosition(w - (ScaleFactor * 450 + 70), 0, w, h);
    PControlPanel->Initialise();

    PTimeLine = new GUI_TimeLine();
    AddChild(PTimeLine);
    PTimeLine->SetPosition(static_cast<float>(FinanceRect.right), c - 10,
                           static_cast<float>(PControlPanel->Rect.left), c + 10);
    PTimeLine->Initialise();

    // Without a capital box the first position is only a filler: that spacer is placed at 0 but
    // BSpacerShown keeps it from being drawn.
    const float spacerX[3] = {PCapital ? static_cast<float>(PCapital->Rect.right) : 0,
                              static_cast<float>(PTimeLine->Rect.left),
                              static_cast<float>(PTimeLine->Rect.right)};
    for (int i = 0; i < 3; ++i)
    {
        CTexturedSprite& spacer = Spacers[i];
        spacer.SetTexture("ui_topstrip_spacer.bmp");
        spacer.SetUV(0, 0, 0.5f, 1);
        spacer.PlaceVerts(spacerX[i] - kSpacerWidth / 2, 0, spacerX[i] + kSpacerWidth / 2, 0.91f * h);
        spacer.ClampTexelsToPixels();
        BSpacerShown[i] = i > 0 || PCapital != nullptr;
    }
}

GUI_TopStrip::~GUI_TopStrip()
{
    // The pointer is cleared only if it still means this strip, so deleting an older strip leaves
    // a newer one registered.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_TopStrip::Open()
{
    // The old strip goes first, so that its destructor clears the pointer before the new
    // constructor sets it. The result of new needs no variable for the same reason.
    delete PTheWindow;
    new GUI_TopStrip();
}

void GUI_TopStrip::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_TopStrip::Refresh()
{
    if (PTheWindow && PTheWindow->PControlPanel) PTheWindow->PControlPanel->Refresh();
    if (PTheWindow && PTheWindow->PFinance) PTheWindow->PFinance->Refresh();
}

void GUI_TopStrip::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    LeftSprite.Draw();
    RightSprite.Draw();
    MiddleSprite.Draw();
    for (int i = 0; i < 3; ++i)
        if (BSpacerShown[i]) Spacers[i].Draw();
    engine->SetLinearFilter();
    DrawChildren();
}
