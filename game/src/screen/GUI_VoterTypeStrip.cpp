// One voter group's strip in the column of the game screen.
#include "GUI_VoterTypeStrip.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_Cursor.h"
#include "GUI_FeatureManager.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBar.h"
#include "GUI_VoterDetails.h"
#include "LibTextEngine.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kArrowSize = 10;
// The arrow thus covers 5 to 15 pixels beyond the bar's end, which fits in the bar's margin of 18.
constexpr float kArrowGap = 10; // from the bar's end to the arrow's centre
constexpr float kBarInset = 18; // the mood bar's left and right margins
constexpr float kFrameGrow = 16;
constexpr float kFrameCorner = 21;
constexpr int kLabelMargin = 10;
const LibColor kRise{6, 192, 6, 224};
const LibColor kFall{192, 6, 6, 224};
constexpr int kShareGrey = 220;
constexpr int kLabelGrey = 61;
} // namespace

GUI_VoterTypeStrip::GUI_VoterTypeStrip(SIM_VoterType* group) : PGroup(group)
{
    PMoodBar = new GUI_ValueBar;
    SetNeuron(group);
    Arrow.SetTexture("gui_arrow.dds");
    Arrow.Width = Arrow.Height = kArrowSize;
    Frame.SetTexture("window_background.dds");
    // Without a group the strip stays unnamed; Refresh and Initialise allow for a null group too.
    if (group) SetName("VOTERSTRIP_" + group->Name);
}

GUI_VoterTypeStrip::~GUI_VoterTypeStrip()
{
    delete PMoodBar;
}

bool GUI_VoterTypeStrip::PointInside(float x, float y)
{
    return PtInside(x, y);
}

void GUI_VoterTypeStrip::Initialise()
{
    const float w = static_cast<float>(Rect.right - Rect.left),
                h = static_cast<float>(Rect.bottom - Rect.top);
    BackQuad.Width = w;
    BackQuad.Height = h;
    BackQuad.PlaceLocal(Rect.left + w / 2, Rect.top + h / 2);
    // Only the height is set here; the width depends on the share and comes from Refresh.
    ShareQuad.Height = h;
    PMoodBar->SetPosition(Rect.left + kBarInset, Rect.bottom - 15.0f, Rect.right - kBarInset,
                          Rect.bottom - 5.0f);
    // Must follow the bar's placing, because the arrow is positioned from the bar's rectangle.
    Refresh();
    FrameRect = Rect;
    InflateRect(&FrameRect, static_cast<int>(kFrameGrow), static_cast<int>(kFrameGrow));
    Frame.SetPosition(FrameRect, kFrameCorner, true);
    LabelText = PGroup ? PGroup->GUIName : std::string();
    // Cut in the font it is drawn in.
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    // A strip 156 pixels wide leaves 146 for the name; a longer one is shortened with dots.
    LabelText = GetTextEngine()->GetCroppedToDots(static_cast<int>(w) - kLabelMargin, LabelText);
}

void GUI_VoterTypeStrip::Refresh()
{
    if (!PGroup) return;
    const float change = PGroup->Value - PGroup->History[1];
    const RECT& bar = PMoodBar->Rect;
    const float barMiddle = (bar.top + bar.bottom) / 2.0f;
    // The change must exceed the limit in either direction: 0.125 or -0.125 shows an arrow, 0.0625
    // does not.
    BArrowShown = std::fabs(static_cast<double>(change)) > kArrowChange;
    if (BArrowShown)
    {
        // An earlier fall may have left the arrow mirrored, so each refresh starts from the plain
        // state and only a fall mirrors it again.
        Arrow.ResetMirrorLeftRight();
        if (change > 0)
        {
            Arrow.PlaceLocal(bar.right + kArrowGap, barMiddle);
            ArrowColour = kRise;
        }
        else
        {
            Arrow.PlaceLocal(bar.left - kArrowGap, barMiddle);
            Arrow.MirrorLeftRight();
            ArrowColour = kFall;
        }
    }
    const int voters = SIM_GetVoterManager()->NumVoters;
    // With no voters the share is 0 and GetPercentage isn't called.
    const float share = voters > 0 ? std::clamp(PGroup->GetPercentage(), 0.0f, 1.0f) : 0.0f;
    const float w = static_cast<float>(Rect.right - Rect.left);
    ShareQuad.Width = w * share;
    // The quad is placed by its centre, so half its width is added to keep it against the left
    // edge. A share of 0.25 in a 156 pixel strip gives a width of 39 and a centre 19.5 from the
    // left.
    ShareQuad.PlaceLocal(Rect.left + ShareQuad.Width / 2, (Rect.top + Rect.bottom) / 2.0f);
    // Maps a mood of -1 to 1 onto the bar's 0 to 1: -0.5 becomes 0.25 and 0 becomes 0.5. Values
    // outside that range stop at the bar's ends.
    PMoodBar->SetPercentage(std::clamp((PGroup->Value + 1) / 2, 0.0f, 1.0f), false);
}

void GUI_VoterTypeStrip::Update()
{
    APP_Input* input = GetInput();
    // A mouse already claimed elsewhere gives neither highlight nor hand cursor, even over the
    // strip.
    if (!MouseInside() || input->BMouseClaimed) return;
    if (input->StillFrames > kHoverFrames && GUI_GetFeatureManager()->IsFeatureEnabled("ICON_MOUSEOVERS"))
    {
        if (PConnector) PConnector->Highlight();
        Highlight();
    }
    // The hand appears at once; only the highlight waits for the mouse to rest.
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

void GUI_VoterTypeStrip::Draw()
{
    const float fade = GUI_GetIconManager()->FadeAlpha;
    // A highlighted strip is drawn in full while the others follow the common fade.
    Alpha = BHighlighted ? 1.0f : fade;
    const int a = BHighlighted ? 255 : static_cast<int>(fade * 255.0f);
    // A fade below 1/255 rounds down to 0, and then nothing is drawn, text and tooltip included.
    if (a < 1) return;
    if (BHighlighted)
    {
        // The frame runs against the fade: at 0.25 its alpha is 191, and at a full fade of 1 it
        // vanishes.
        Frame.SetColor(LibColor{255, 255, 255, static_cast<int>((1.0f - fade) * 255.0f)});
        Frame.Draw();
    }
    GEngine* engine = GEngine::GetEngine();
    // The two quads are plain colour, so no texture may be left bound from an earlier draw.
    engine->SetTexture(0, nullptr);
    BackQuad.SetVertexColor(255, 255, 255, a);
    BackQuad.Draw();
    ShareQuad.SetVertexColor(kShareGrey, kShareGrey, kShareGrey, a);
    ShareQuad.Draw();
    PMoodBar->SetBrightness(Alpha);
    PMoodBar->Draw();
    if (BArrowShown)
    {
        // Replaces the alpha that kRise and kFall carry, so the arrow fades with the strip up to
        // 244.
        ArrowColour.a = static_cast<int>(Alpha * 244.0f);
        Arrow.SetVertexColor(ArrowColour);
        Arrow.Draw();
    }
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    Label.AddQueueString(LabelText, static_cast<float>(Rect.left), Rect.top - 1.0f,
                         ::BaseSprite::PackColor(kLabelGrey, kLabelGrey, kLabelGrey, a),
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    Label.Draw();
    if (PTooltip) PTooltip->Draw();
}

void GUI_VoterTypeStrip::Click()
{
    // Checked first, so a click that isn't allowed makes no sound, doesn't reach the tutorial and
    // opens no window.
    if (!GUI_GetFeatureManager()->IsButtonAllowed(Name)) return;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_ButtonBase::Click(); // tells the tutorial
    GUI_VoterDetails::Create(PGroup);
}
