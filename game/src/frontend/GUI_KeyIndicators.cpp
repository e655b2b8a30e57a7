// The panel of six headline statistics shown by the turn report and the start-of-game dialog.
#include "GUI_KeyIndicators.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_Sounds.h"
#include "GUI_ValueBar.h"
#include "LibTextEngine.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "app_game.h"

#include <cmath>

namespace
{
constexpr LibColor kDiscTop{94, 193, 255, 255}; // as the statistics' map icons
constexpr LibColor kDiscBottom{30, 142, 223, 255};
constexpr LibColor kRise{6, 192, 6, 224};
constexpr LibColor kFall{192, 6, 6, 224};
constexpr unsigned int kBackground = 0x80C8C8C8u; // (200, 200, 200) at half alpha

void PlaceCentred(CTexturedSprite& sprite, float x, float y) // by the sprite's own size
{
    sprite.PlaceLocal(x, y);
}
} // namespace

// The value is read at once and must not be null; GUI_KeyIndicators::Initialise checks that before
// it makes an indicator. Sprites get their textures and sizes here, their places in Initialise.
GUI_KeyIndicator::GUI_KeyIndicator(SIM_SimValue* value) : PValue(value)
{
    ArrowSprite.SetTexture("gui_arrow.dds");
    ArrowSprite.Width = ArrowSprite.Height = 10;
    DiscSprite.SetTexture("ui_icon_base.dds");
    DiscSprite.Width = DiscSprite.Height = 96;
    DiscSprite.SetColorGradient(kDiscTop, kDiscBottom);
    PictureSprite.SetTexture(value->IconTexture);
    PictureSprite.Width = PictureSprite.Height = 60;
    RingSprite.SetTexture("circ_highlight.dds");
    RingSprite.Width = RingSprite.Height = 84;
    PBar = new GUI_ValueBar();
    AddChild(PBar);

    // Single precision on purpose: a move of exactly 0.03 must show no arrow.
    const float change = value->Value - value->History[1];
    // The size of the move decides, in either direction: from 0.50 to 0.55 shows an arrow, from
    // 0.50 to 0.48 does not. Without an arrow BArrowRising stays false and the arrow sprite is
    // never placed or drawn.
    BArrowShown = std::fabs(change) > kArrowThreshold;
    if (BArrowShown)
    {
        BArrowRising = change > 0;
        // One texture serves both directions, mirrored for a fall. The colour follows the sign of
        // the change alone and does not consult the statistic's Direction.
        ArrowSprite.Rotation = 270;
        if (!BArrowRising) ArrowSprite.MirrorLeftRight();
        ArrowSprite.SetVertexColor(BArrowRising ? kRise : kFall);
    }
}

// Needs the final rectangle, since everything is placed from its edges and its middle line.
void GUI_KeyIndicator::Initialise()
{
    const float left = static_cast<float>(Rect.left), right = static_cast<float>(Rect.right);
    const float midY = (Rect.top + Rect.bottom) / 2.0f;
    // Disc, picture and ring share one centre. The disc's sprite is 96 high in an indicator of 64,
    // so it reaches 16 pixels past the top and the bottom.
    PlaceCentred(DiscSprite, left + 60, midY);
    PlaceCentred(PictureSprite, left + 60, midY);
    PlaceCentred(RingSprite, left + 60, midY);
    // Half the disc and a gap of 10 put the bar at left + 118. It ends at right - 20, which leaves
    // room for the arrow, 10 wide and centred at right - 10, level with the bar's middle.
    const float barLeft = left + 60 + DiscSprite.Width / 2 + 10;
    PBar->SetPosition(barLeft, midY + 10, right - 20, midY + 20);
    // The flag tells the bar that a high value of this statistic is bad.
    PBar->SetPercentage(PValue->Value, PValue->Direction == SIM_SimValue::DIRECTION_HIGHBAD);
    if (BArrowShown) PlaceCentred(ArrowSprite, right - 10, midY + 15);
}

// The order layers the sprites: picture over disc, ring over both. The name is only queued here,
// in the font that GUI_KeyIndicators::Draw has set, and appears when that method processes the
// queue.
void GUI_KeyIndicator::Draw()
{
    RECT r = Rect;
    GEngine::GetEngine()->FillRect(&r, kBackground);
    DrawChildren();
    DiscSprite.Draw();
    PictureSprite.Draw();
    RingSprite.Draw();
    if (BArrowShown) ArrowSprite.Draw();
    // A long name is cut with dots at the indicator's edge: the next one's disc stands there.
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(text->GetCroppedToDots(Rect.right - PBar->Rect.left, PValue->GUIName),
                         static_cast<float>(PBar->Rect.left), static_cast<float>(PBar->Rect.top - 30),
                         GetGame()->ColourBlack, 0, LibTextEngine::LEFT);
}

void GUI_KeyIndicator::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    if (MouseInside()) SetCursorClickable();
}

bool GUI_KeyIndicator::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    if (PShowDetails) PShowDetails(PValue);
    return true;
}

// Call it once per panel, after SetPosition: it adds children without removing earlier ones.
void GUI_KeyIndicators::Initialise()
{
    const float width = static_cast<float>(Rect.right - Rect.left);
    // Leaves a margin of 30 on both sides. A panel 900 wide gives cells of 280, starting 30, 310
    // and 590 from its left edge and ending at 870.
    const float cell = (width - 60) / 3;
    for (int i = 0; i < 6; ++i)
    {
        SIM_SimValue* value = SIM_GetSimValueManager()->GetSimValue(kNames[i]);
        GAssert(value != nullptr, __FILE__, __LINE__, "pval");
        if (!value) continue; // the others keep their places
        // The remainder picks the column and the quotient the row: index 4 lands in the middle
        // column of the second row, 94 below the panel's top. Rows 84 apart with indicators 64
        // high leave 20 between them.
        const float left = Rect.left + 30 + cell * (i % 3);
        const float top = Rect.top + 10 + kRowStep * (i / 3);
        GUI_KeyIndicator* indicator = new GUI_KeyIndicator(value);
        indicator->SetPosition(left, top, left + cell, top + GUI_KeyIndicator::kHeight);
        indicator->Initialise();
        AddChild(indicator);
    }
}

// The font must be set before the children draw, because they measure and crop their names with
// it. The queue is processed once, after all of them, so the names lie over the sprites.
void GUI_KeyIndicators::Draw()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    GetTextEngine()->ProcessTextQueue(-1);
}
