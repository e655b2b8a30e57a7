// One tile of the changes tab.
#include "GUI_PollsChangeStrip.h"

#include "GEngine.h"
#include "GUI_SimValueDetails.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "app_game.h"

#include <cmath>
#include <cstdio>

namespace
{
// Turns the gap between a statistic's value at the start and now into an arrow, a signed text and
// a colour, and draws them beside its icon and name. The constructor fixes the result through
// Describe, so later movements of the statistic do not reach a tile already built. Initialise
// needs the rectangle set, and Draw relies on the sizes and cropped name it leaves. A click opens
// the statistic held in PValue.
constexpr LibColor kGood{15, 170, 15, 255}, kBad{170, 15, 15, 255}, kNeutral{24, 24, 24, 255};
constexpr LibColor kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr float kArrowSide = 32;

unsigned long Pack(const LibColor& c)
{
    return BaseSprite::PackColor(c.r, c.g, c.b, c.a);
}
} // namespace

// Values are fractions and the text is in percentage points: 0.50 to 0.525 gives "+2.50%"
// unrotated, 0.525 to 0.50 gives "-2.50%" turned by 180. Only the plus has to be written, since
// the format prints the minus itself. The same rise is green for DIRECTION_HIGHGOOD and red for
// DIRECTION_HIGHBAD.
GUI_PollsChangeStrip::Change GUI_PollsChangeStrip::Describe(float start, float now, int direction)
{
    Change change;
    const float d = now - start;
    if (std::fabs(d) <= kUnchanged)
    {
        // Text stays empty here, and the constructor takes that as the sign of an unmoved value.
        change.Arrow = "arrow_both.dds";
        change.Colour = kBlack;
        return change;
    }
    change.Arrow = "arrow_white.dds";
    const bool rise = now > start;
    char text[32];
    std::snprintf(text, sizeof(text), rise ? "+%.2f%%" : "%.2f%%", d * 100.0f);
    change.Text = text;
    change.Rotation = rise ? 0.0f : 180.0f;
    if (direction == SIM_SimValue::DIRECTION_HIGHGOOD)
        change.Colour = rise ? kGood : kBad;
    else if (direction == SIM_SimValue::DIRECTION_HIGHBAD)
        change.Colour = rise ? kBad : kGood;
    else
        change.Colour = kNeutral;
    return change;
}

GUI_PollsChangeStrip::GUI_PollsChangeStrip(SIM_SimValue* value, float) : PValue(value)
{
    BClaimsMouse = false;
    Icon.SetTexture(value->IconTexture);
    Icon.SetVertexColor(kNeutral);
    IconBase.SetTexture("ui_icon_base.dds");
    IconBase.SetColorGradient(LibColor{94, 193, 255, 255}, LibColor{30, 142, 223, 255});
    Shown = Describe(SIM_GetGameplay()->GetInheritedValue(value->Name), value->Value, value->Direction);
    Arrow.SetTexture(Shown.Arrow);
    Arrow.Rotation = Shown.Rotation;
    // The two-headed arrow keeps its own white; a moved one takes the change's colour.
    Arrow.SetVertexColor(Shown.Text.empty() ? kWhite : Shown.Colour);
}

void GUI_PollsChangeStrip::Initialise()
{
    // Everything scales with the height except the arrow. In a tile 100 high the base is 90 wide
    // and centred at 45, so it touches the left edge, and the name starts at 100.
    const float h = static_cast<float>(Rect.bottom - Rect.top);
    const float cx = Rect.left + 0.45f * h, cy = (Rect.top + Rect.bottom) / 2.0f;
    IconBase.Width = IconBase.Height = 0.9f * h;
    Icon.Width = Icon.Height = 0.5625f * h;
    Arrow.Width = Arrow.Height = kArrowSide;
    IconBase.PlaceLocal(cx, cy);
    Icon.PlaceLocal(cx, cy);
    Arrow.PlaceLocal(cx + Icon.Width / 2.0f + 36.0f, Rect.top + 60.0f);
    Inner = Rect;
    InflateRect(&Inner, -2, -2);
    const float baseRight = cx + IconBase.Width / 2.0f;
    // The name is cropped in the font Draw writes it in; the room leaves 10 pixels on either side
    // of it.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    Label = GetTextEngine()->GetRawCroppedString(static_cast<int>((Rect.right - 10) - (baseRight + 10)),
                                                 PValue->GUIName);
}

void GUI_PollsChangeStrip::Draw()
{
    if (!BVisible) return;
    GEngine::GetEngine()->FillRect(&Inner, BaseSprite::PackColor(200, 200, 200, MouseInside() ? 158 : 64));
    IconBase.Draw();
    Icon.Draw();
    Arrow.Draw();
    const float h = static_cast<float>(Rect.bottom - Rect.top);
    const float baseRight = Rect.left + 0.45f * h + IconBase.Width / 2.0f;
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(Label, baseRight + 10.0f, Rect.top + 20.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    // The name is flushed before the font changes, as the change below uses a larger one.
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Shown.Text, baseRight + 42.0f, Rect.top + 50.0f, Pack(Shown.Colour), 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

void GUI_PollsChangeStrip::ProcessInput()
{
    if (BVisible && MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

bool GUI_PollsChangeStrip::CheckClick(float x, float y)
{
    // False leaves the click untaken; a hidden tile never takes one.
    if (!BVisible || !PtInside(x, y)) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_SimValueDetails::Create(PValue);
    return true;
}
