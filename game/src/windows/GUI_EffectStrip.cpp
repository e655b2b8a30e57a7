// One row of an effects list: a neural effect as a value bar beside the name of the neuron at the link's
// other end, with its inertia, an icon for the kind of cause and a click through to that neuron's details.
#include "GUI_EffectStrip.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_FeatureManager.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_PolicyDetails.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_VoterDetails.h"
#include "LibTextEngine.h"
#include "SIM_DilemmaManager.h"
#include "SIM_EventManager.h"
#include "SIM_Grudge.h"
#include "SIM_MinisterManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Turns one neural effect into a framed bar with a label, an inertia number and tooltips. The
// constructor picks the end of the link to show and sets the first values, the icon and whether a
// click works; Initialise then lays everything out from Rect. SetValues is where both values are
// clamped, coloured and passed to the tooltip. Additive bars are rebuilt from them in each Draw,
// while multiplier bars are placed in Initialise. Predictions run the simulation's own
// calculations, so EffectState saves the touched fields and puts them back.
constexpr float kFrameEnd = 32, kFrameHeight = 26; // the frame's rounded ends
constexpr float kBarHeight = 21;
constexpr float kIconSize = 22;
constexpr float kMultiplyEnd = 16;     // the rounded piece of a multiplier bar
constexpr float kTexelStep = 0.03125f; // one pixel of the bar texture's 32-texel end

// Colours of the bars (top, bottom of the gradient).
constexpr LibColor kCurrentMultiplyTop{118, 118, 118, 255}, kCurrentMultiplyBottom{92, 92, 92, 255};
constexpr LibColor kCurrentGoodTop{118, 218, 63, 255}, kCurrentGoodBottom{92, 157, 32, 255};
constexpr LibColor kCurrentBadTop{234, 39, 39, 255}, kCurrentBadBottom{157, 32, 32, 255};
constexpr LibColor kFinalMultiplyTop{168, 168, 168, 255}, kFinalMultiplyBottom{142, 142, 142, 255};
constexpr LibColor kFinalGoodTop{168, 255, 113, 255}, kFinalGoodBottom{142, 207, 82, 255};
constexpr LibColor kFinalBadTop{255, 89, 89, 255}, kFinalBadBottom{207, 82, 82, 255};

void Place(BaseSprite& s, float x, float y)
{
    s.PlaceLocal(x, y);
    s.ClampTexelsToPixels();
}

// What a prediction may leave changed in the simulation's effects: their desired input and
// current effect, recalculated from the present values of neurons that the turn has moved on
// from. Kept here and put back, so a strip never alters a later turn.
class EffectState
{
public:
    // Must run before the effect is recalculated. Keeping one effect twice does no harm if both
    // calls come before the change, as both entries then hold the same values.
    void Keep(SIM_NeuralEffect* e) { Kept.push_back({e, e->DesiredThrottle, e->CurrentEffect}); }
    void KeepOutputs(SIM_Neuron* n)
    {
        for (SIM_NeuralEffect* e : n->Outputs)
            Keep(e);
    }
    ~EffectState()
    {
        // Restoring in the destructor covers every way out of the scope. The kept effects must
        // outlive this object.
        for (const Entry& k : Kept)
        {
            k.Effect->DesiredThrottle = k.Desired;
            k.Effect->CurrentEffect = k.Current;
        }
    }

private:
    struct Entry
    {
        SIM_NeuralEffect* Effect;
        float Desired, Current;
    };
    std::vector<Entry> Kept;
};
} // namespace

GUI_Inertia::GUI_Inertia(int turns)
{
    // Eight characters hold the brackets, five digits and the terminator, as in "(12345)";
    // snprintf cuts anything longer.
    char text[8];
    std::snprintf(text, sizeof(text), "(%d)", turns);
    Text = text;
    PTooltip =
        new GUI_Tooltip(GTranslation::GetString("GUI_INERTIA_TOOLTIP"), GUI_EffectStrip::kTooltipDelay);
    PTooltip->PositionMode = 1;
    BClaimsMouse = false;
}

GUI_Inertia::~GUI_Inertia()
{
    delete PTooltip;
}

void GUI_Inertia::Draw()
{
    if (!BVisible) return;
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Text, static_cast<float>(Rect.left), static_cast<float>(Rect.top), game->ColourBlack,
                         static_cast<float>(Rect.right - Rect.left), LibTextEngine::CENTRE);
    // The number is flushed before the tooltip is drawn, so the tooltip lies on top of it.
    text->ProcessTextQueue(-1);
    if (MouseInside()) PTooltip->Ping(false);
    PTooltip->Draw();
}

GUI_EffectStrip::GUI_EffectStrip(SIM_NeuralEffect* effect, bool fromSource, bool invert)
    : PEffect(effect), BFromSource(fromSource), BInvert(invert)
{
    GAssert(effect != nullptr, __FILE__, __LINE__, "PEffect");
    // An inputs list shows where the effect comes from, any other list where it goes.
    PTargetNeuron = effect ? (fromSource ? effect->PHost : effect->PTarget) : nullptr;
    GAssert(PTargetNeuron != nullptr, __FILE__, __LINE__, "PTargetNeuron");
    BClaimsMouse = false; // the list under it keeps the mouse
    PTooltips[0] = new GUI_Tooltip("", kTooltipDelay);
    PTooltips[1] = new GUI_Tooltip("", kTooltipDelay);
    PTooltips[0]->PositionMode = PTooltips[1]->PositionMode = 1;
    CurrentCaption = GTranslation::GetString("EFFECTSRIP_CURRENT");
    FinalCaption = GTranslation::GetString("EFFECTSTRIP_FINAL");
    // A strip without a neuron stops here. The tooltips are made above this point because
    // ProcessInput, Draw and the destructor use them without a null check.
    if (!PTargetNeuron) return;

    // Must be set before SetValues, which chooses colours and number format by it.
    MultiplierMode = PTargetNeuron->Mode == 1 ? 1 : 0;
    SetName("EFFECTSTRIP_" + PTargetNeuron->Name);
    PTooltips[0]->SetText(PTargetNeuron->GUIName.c_str());
    const float v = BInvert ? -effect->GetEffect() : effect->GetEffect();
    // Both values start equal, so a single bar shows until a prediction differs. Forcing matters
    // for an effect of 0: it equals the initial Current and Final, and without force the bar would
    // keep its default white.
    SetValues(v, v, true);
    Label = PTargetNeuron->GUIName;

    HoverTexture.SetTexture("ui_effect_bar_bg.dds");
    BarTexture.SetTexture("ui_effect_bar.dds");
    FrameTexture.SetTexture("ui_effect_bar_bg.dds");
    Sprites[FRAME_LEFT].SetUV(0, 0, 0.25f, 0.8125f);
    Sprites[FRAME_MIDDLE].SetUV(0.25f, 0, 0.5f, 0.8125f);
    Sprites[FRAME_RIGHT].SetUV(0.75f, 0, 1, 0.8125f);
    for (int i = 0; i < 3; ++i)
    {
        Sprites[FRAME_LEFT + i].Height = kFrameHeight;
        // Copied once the frame piece has its UVs and height, so the highlight has the same shape.
        // Initialise later gives it the size of the whole row.
        Sprites[HOVER_LEFT + i].Copy(&Sprites[FRAME_LEFT + i]);
        Sprites[HOVER_LEFT + i].SetVertexColor(0, 0, 0, 32);
    }
    Sprites[FRAME_LEFT].Width = Sprites[FRAME_RIGHT].Width = kFrameEnd;
    for (int i = CURRENT_START; i <= FINAL_END; ++i)
        Sprites[i].Height = kBarHeight;

    PInertia = new GUI_Inertia(effect->InertialDrag);
    AddChild(PInertia);

    const int type = PTargetNeuron->Type;
    // Other neuron types stay unclickable, as do inactive neurons and "_year"; CheckClick and the
    // hover highlight both follow this flag.
    if (type == NEURON_SITUATION || type == NEURON_SIMVALUE || type == NEURON_VOTERTYPE ||
        type == NEURON_POLICY)
        BClickable = PTargetNeuron->BActive && PTargetNeuron->Name != "_year";
    UpdateTooltips();

    // Replaces the final value set above with the one the policy's present input leads to. It
    // needs Current, so it comes after SetValues.
    if (effect->PHost && effect->PHost->Type == NEURON_POLICY && effect->PHost->BActive) UpdateEffect();

    // The icon tells what kind of thing causes or receives the effect, whichever end is shown.
    const SIM_Neuron* target = effect->PTarget;
    SIM_Neuron* host = effect->PHost;
    const char* icon = nullptr;
    // The first match wins and the target is tested before the host, so a grudge that acts on
    // income gets the income icon, not the one for its cause.
    if (target && (target->Type == NEURON_POLICY_COSTINCOME || target->Type == NEURON_VOTERTYPE_INCOME))
        icon = "effect_icon_income.dds";
    else if (target && (target->Type == NEURON_VOTERTYPE_FREQUENCY || target->Name == "_global_socialism" ||
                        target->Name == "_global_liberalism"))
        icon = "effect_icon_membership.dds";
    else if (host && host->Type == NEURON_GRUDGE)
    {
        // A grudge is matched to a minister first, then by name to a dilemma, then to an event. If
        // none fits, the strip has no icon and its label starts further left.
        if (SIM_GetMinisters()->IsMinisterialGrudge(static_cast<SIM_Grudge*>(host)))
            icon = "effect_icon_minister.dds";
        else if (SIM_GetDilemmaManager()->GetDilemma(host->Name))
            icon = "effect_icon_dilemma.dds";
        else if (SIM_GetEventManager()->GetEvent(host->Name))
            icon = "effect_icon_event.dds";
    }
    if (icon)
    {
        BHasIcon = true;
        Icon.SetTexture(icon);
        Icon.Width = Icon.Height = kIconSize;
        Icon.SetUV(0, 0, 0.6875f, 0.6875f);
        Icon.SetVertexColor(0, 0, 0, 255);
    }
}

GUI_EffectStrip::~GUI_EffectStrip()
{
    delete PTooltips[0];
    delete PTooltips[1];
}

std::string GUI_EffectStrip::ValueText(float value, bool multiplier)
{
    char text[32];
    // Tested before the multiplier case, so a multiplier at or below 0 also prints as a
    // percentage: -0.1 gives "-10.00%", while 0.85 gives "X 0.85".
    if (value <= 0)
        // An inverted 0 is -0 and would print as "-0.00%".
        std::snprintf(text, sizeof(text), "%.2f%%", value == 0 ? 0.0 : static_cast<double>(value) * 100);
    else if (multiplier)
        std::snprintf(text, sizeof(text), "X %.2f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof(text), "+%.2f%%", static_cast<double>(value) * 100);
    return text;
}

void GUI_EffectStrip::SetValues(float current, float final, bool force)
{
    // The clamp keeps the bars inside their frame, since 1 already fills the half bar, or the
    // whole bar for a multiplier. The tooltip shows the clamped value too.
    current = std::clamp(current, -1.0f, 1.0f);
    final = std::clamp(final, -1.0f, 1.0f);
    bool changed = false;
    if (current != Current || force)
    {
        Current = current;
        changed = true;
        if (MultiplierMode)
            CurrentTop = kCurrentMultiplyTop, CurrentBottom = kCurrentMultiplyBottom;
        else if (current > 0)
            CurrentTop = kCurrentGoodTop, CurrentBottom = kCurrentGoodBottom;
        else
            CurrentTop = kCurrentBadTop, CurrentBottom = kCurrentBadBottom;
    }
    if (final != Final || force)
    {
        Final = final;
        changed = true;
        if (MultiplierMode)
            FinalTop = kFinalMultiplyTop, FinalBottom = kFinalMultiplyBottom;
        else if (final > 0)
            FinalTop = kFinalGoodTop, FinalBottom = kFinalGoodBottom;
        else
            FinalTop = kFinalBadTop, FinalBottom = kFinalBadBottom;
    }
    if (changed) UpdateTooltips();
    for (int i = FINAL_START; i <= FINAL_END; ++i)
        Sprites[i].SetColorGradient(FinalTop, FinalBottom);
    for (int i = CURRENT_START; i <= CURRENT_END; ++i)
        Sprites[i].SetColorGradient(CurrentTop, CurrentBottom);
}

void GUI_EffectStrip::UpdateTooltips()
{
    GAssert(PTooltips[1] != nullptr, __FILE__, __LINE__, "PTooltips[1]");
    if (!PTooltips[1]) return;
    const std::string current = ValueText(Current, MultiplierMode != 0);
    // Equal values need no captions. Otherwise both are listed: 0.1 and 0.25 read "+10.00%" after
    // the current caption and "+25.00%" after the final one.
    if (Final == Current)
    {
        PTooltips[1]->SetText(current.c_str());
        return;
    }
    char text[256];
    std::snprintf(text, sizeof(text), "%s: %s %s: %s", CurrentCaption.c_str(), current.c_str(),
                  FinalCaption.c_str(), ValueText(Final, MultiplierMode != 0).c_str());
    PTooltips[1]->SetText(text);
}

void GUI_EffectStrip::UpdateEffect()
{
    SIM_Neuron* host = PEffect ? PEffect->PHost : nullptr;
    // Without a policy host and its player input there is nothing to predict from, and Final stays
    // as it was.
    if (!host || host->Type != NEURON_POLICY) return;
    const SIM_Neuron* input = static_cast<SIM_Policy*>(host)->PPlayerInputNeuron;
    if (!input) return;
    // Goes out of scope after the recalculations at the end of this method, so the saved values
    // are the last ones written.
    EffectState kept;
    kept.KeepOutputs(host);
    // PEffect may already be among the host's outputs; both copies are taken before any
    // calculation, so they agree.
    kept.Keep(PEffect);
    PEffect->CalculateCurrentEffect();
    host->UpdateOutputs();
    // The prediction has the effect's own sign, so it is negated below in the same way as the
    // constructor's value.
    float p = PEffect->PredictEffectFromInput(input->Value);
    if (BInvert) p = -p;
    // Current is passed back unchanged, so only the final bar can move.
    SetValues(Current, p, false);
    host->UpdateOutputs();
    PEffect->CalculateCurrentEffect();
}

void GUI_EffectStrip::Initialise()
{
    const int L = Rect.left, T = Rect.top, R = Rect.right, B = Rect.bottom;
    const int W = R - L, H = B - T;
    // For a row from 0 to 600 the bar runs from 250 to 545; a row 400 wide starts it at 200. The
    // 55 on the right leaves room for the inertia number.
    BarRect = {L + std::min(W / 2, 250), T + 6, R - 55, B - 6};
    const int barLeft = BarRect.left, barRight = BarRect.right;
    const float cy = static_cast<float>((BarRect.top + BarRect.bottom) / 2);

    // The two ends take 32 each. For a bar from 250 to 545 the middle is 232 wide around 397, thus
    // 281 to 513, and meets the ends at 282 and 513. Without the extra 1, rounding the centre down
    // would open a gap on the right.
    Sprites[FRAME_MIDDLE].Width = static_cast<float>(barRight - barLeft - 64 + 1);
    Place(Sprites[FRAME_MIDDLE], static_cast<float>((barLeft + barRight) / 2), cy);
    Place(Sprites[FRAME_LEFT], static_cast<float>(barLeft + 16), cy);
    Place(Sprites[FRAME_RIGHT], static_cast<float>(barRight - 16), cy);

    if (PInertia)
        PInertia->SetPosition(static_cast<float>(R - 50), static_cast<float>(T + 4),
                              static_cast<float>(R - 4), static_cast<float>(B - 4));

    const float hy = static_cast<float>((T + B) / 2);
    // The highlight's ends are squares as high as the row, and the middle fills the rest: 536 for
    // a row of 600 by 32.
    Sprites[HOVER_LEFT].Width = Sprites[HOVER_RIGHT].Width = static_cast<float>(H);
    Sprites[HOVER_MIDDLE].Width = static_cast<float>(W - 2 * H);
    for (int i = HOVER_LEFT; i <= HOVER_RIGHT; ++i)
        Sprites[i].Height = static_cast<float>(H);
    Place(Sprites[HOVER_LEFT], static_cast<float>(L + H / 2), hy);
    Place(Sprites[HOVER_RIGHT], static_cast<float>(R - H / 2), hy);
    Place(Sprites[HOVER_MIDDLE], static_cast<float>((L + R) / 2), hy);

    // Draw starts the label 10 in from the left, or 42 with an icon. With the bar at 250 the
    // widths are 230 and 198, so either way the text ends by 240, 10 short of the bar.
    int labelWidth = barLeft - 20 - L;
    if (BHasIcon)
    {
        Place(Icon, static_cast<float>(L + 21), static_cast<float>(T + 14));
        labelWidth = barLeft - 52 - L;
    }
    LabelArea = {L, T, barLeft, B};
    BarArea = {barLeft, T, barRight, B};

    // Cropping measures in the current font, so this must be the font Draw uses for the label.
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    // Cropped from the full name each time, not from Label, so a strip that grows wider gets its
    // text back.
    Label = GetTextEngine()->GetRawCroppedString(labelWidth, PTargetNeuron ? PTargetNeuron->GUIName : "");
    // The cached label was built for the old text and position; clearing it makes Draw queue it
    // afresh.
    LabelString.Clear();

    if (MultiplierMode && PEffect)
    {
        float final;
        {
            // The inner block ends the snapshot's life at once, so the effect is restored as soon
            // as the prediction has been read.
            EffectState kept;
            kept.Keep(PEffect);
            final = PEffect->PredictInertialessEffect();
        }
        SetValues(Current, BInvert ? -final : final, false);
        // Uses the clamped members, so it follows SetValues. Multiplier pieces are placed nowhere
        // else: if the values change later, Initialise must run again.
        PositionMultiply(Current, CURRENT_START, CURRENT_MIDDLE, CURRENT_END);
        PositionMultiply(Final, FINAL_START, FINAL_MIDDLE, FINAL_END);
    }
}

void GUI_EffectStrip::PrepareSpriteBar(float value, SPRITES start, SPRITES middle, SPRITES end)
{
    const int half = (BarRect.right - BarRect.left) / 2;
    const float length = std::fabs(value) * half;
    BaseSprite& s = Sprites[start];
    BaseSprite& m = Sprites[middle];
    BaseSprite& e = Sprites[end];
    // Draw calls this each frame and negative values mirror the pieces further down, so the UVs
    // are set afresh every time.
    s.SetUV(0, 0, 0.125f, 0.65625f);
    m.SetUV(0.25f, 0, 0.5f, 0.65625f);
    e.SetUV(0.5f, 0, 1, 0.65625f);
    // The three widths add up to the length. In a bar 295 wide, half is 147: a value of 0.5 gives
    // 73.5, split into 4, 53.5 and 16, while 0.1 gives 14.7, all of it in the end piece.
    s.Width = length >= 20 ? 4.0f : 0.0f;
    e.Width = std::min(length, 16.0f);
    m.Width = std::max(0.0f, length - e.Width - s.Width);
    const float cy = static_cast<float>((BarRect.top + BarRect.bottom) / 2);
    const float mid = static_cast<float>(BarRect.left + half);
    // The pieces run outwards from the middle, so the rounded end sits at the bar's tip.
    const float sign = value >= 0 ? 1.0f : -1.0f;
    // Sprites are placed by their centres, so each moves half its width from the running edge.
    // With the middle at 397, a value of -0.5 steps left through 393 and 339.5 to its tip at
    // 323.5.
    float at = mid;
    for (BaseSprite* piece : {&s, &m, &e})
    {
        if (value < 0) piece->MirrorLeftRight();
        Place(*piece, at + sign * piece->Width / 2, cy);
        at += sign * piece->Width;
    }
}

void GUI_EffectStrip::PositionMultiply(float value, SPRITES start, SPRITES middle, SPRITES end)
{
    // Cut to whole pixels. In a bar 295 wide, 0.5 gives 147, split into 16, 115 and 16.
    const int length = static_cast<int>((BarRect.right - BarRect.left) * value);
    BaseSprite& s = Sprites[start];
    BaseSprite& m = Sprites[middle];
    BaseSprite& e = Sprites[end];
    s.SetUV(1, 0, 0.5f, 0.65625f); // the rounded end, mirrored
    m.SetUV(0.25f, 0, 0.5f, 0.65625f);
    e.SetUV(0.5f, 0, 1, 0.65625f);
    if (length >= 32)
    {
        s.Width = e.Width = kMultiplyEnd;
        m.Width = static_cast<float>(length - 32);
    }
    else if (length >= 16)
    {
        s.Width = kMultiplyEnd;
        m.Width = 0;
        e.Width = static_cast<float>(length - 16);
        // The end piece is cut off, not squeezed: a length of 24 leaves it 8 wide, with its UV
        // running from 0.5 to 0.75.
        e.SetUV(0.5f, 0, 0.5f + (length - 16) * kTexelStep, 0.65625f);
    }
    else
    {
        // A negative multiplier gives a width at or below 0, which is not drawn.
        s.Width = static_cast<float>(length);
        // Too short for a full start piece, so that is cut as well: a length of 10 runs from 1 to
        // 0.6875 in the texture.
        s.SetUV(1, 0, 1 - length * kTexelStep, 0.65625f);
        m.Width = e.Width = 0;
    }
    const float cy = static_cast<float>((BarRect.top + BarRect.bottom) / 2);
    float at = static_cast<float>(BarRect.left);
    for (BaseSprite* piece : {&s, &m, &e})
    {
        Place(*piece, at + piece->Width / 2, cy);
        // A negative width must not pull the running edge back to the left.
        at += std::max(piece->Width, 0.0f);
    }
}

void GUI_EffectStrip::MaybeDrawSprite(SPRITES sprite)
{
    // Short bars leave some pieces with no width, and a negative multiplier leaves one below 0.
    if (Sprites[sprite].Width > 0) Sprites[sprite].Draw();
}

void GUI_EffectStrip::ProcessInput()
{
    APP_Input* input = GetInput();
    BHovered = false;
    // The highlight needs a mouse that nothing else has claimed; the tooltips below do not, and
    // they also work on strips that can't be clicked.
    if (BClickable && MouseInside() && !input->BMouseClaimed)
    {
        SetCursorClickable();
        BHovered = true;
    }
    const POINT p{static_cast<int32_t>(input->MouseX), static_cast<int32_t>(input->MouseY)};
    // The two areas meet at the bar's left edge. PtInRect leaves out the right edge, so a point
    // there counts as the bar and one tooltip at most is woken.
    if (PtInRect(&LabelArea, p))
        PTooltips[0]->Ping(false);
    else if (PtInRect(&BarArea, p))
        PTooltips[1]->Ping(false);
    GUI_WindowBase::ProcessInput();
}

bool GUI_EffectStrip::CheckClick(float x, float y)
{
    if (!BClickable) return GUI_WindowBase::CheckClick(x, y);
    if (!MouseInside()) return false;
    // Name is "EFFECTSTRIP_" plus the neuron's name, so clicks can be allowed or blocked per
    // neuron.
    if (!GUI_GetFeatureManager()->IsButtonAllowed(Name)) return false;
    Click();
    // This strip goes with the window that holds it: everything needed is read first.
    SIM_Neuron* neuron = PTargetNeuron;
    // The effect's own value, not negated even on an inverted strip.
    const float value = PEffect ? PEffect->GetEffect() : 0.0f;
    GUI_Transition* transition = GUI_GetTransition();
    transition->InitiateTransition();
    // The windows closed and opened next share this one transition.
    transition->BSuppressNew = true;
    // The policy window may refuse to close. The click then counts as handled but opens nothing,
    // and the flag is reset so that later transitions can start.
    if (GUI_PolicyDetails::PTheWindow && !GUI_PolicyDetails::AttemptToClose())
    {
        transition->BSuppressNew = false;
        return true;
    }
    GUI_SimValueDetails::Close(0);
    GUI_VoterDetails::Close(0);
    GUI_SituationDetails::Close(0);
    GUI_GetGameScreenHooks()->ShowDetails(neuron, value);
    // Every way out after the flag is set must clear it. From the closing calls on, only locals
    // are used, as the strip may be gone.
    transition->BSuppressNew = false;
    return true;
}

void GUI_EffectStrip::Draw()
{
    if (!BVisible) return;
    GEngine* engine = GEngine::GetEngine();
    if (GUI_GetTutorialHighlighter()->BDrawing) engine->FillRect(&Rect, 0xFFFFFFFF);
    // Point filtering applies to the bar, frame and icon; linear filtering is back on before the
    // children and text are drawn.
    engine->SetPointFilter();
    if (BHovered)
    {
        HoverTexture.Set();
        for (int i = HOVER_LEFT; i <= HOVER_RIGHT; ++i)
            Sprites[i].Draw();
    }
    if (!MultiplierMode)
    {
        // Rebuilt on each frame, so an additive strip shows new values without another Initialise.
        PrepareSpriteBar(Current, CURRENT_START, CURRENT_MIDDLE, CURRENT_END);
        PrepareSpriteBar(Final, FINAL_START, FINAL_MIDDLE, FINAL_END);
    }
    // The frame goes first so that the value bars lie on top of it.
    FrameTexture.Set();
    Sprites[FRAME_LEFT].Draw();
    Sprites[FRAME_RIGHT].Draw();
    Sprites[FRAME_MIDDLE].Draw();

    BarTexture.Set();
    // Counts on the start, middle and end of a bar being consecutive in SPRITES.
    auto drawBar = [this](SPRITES first)
    {
        for (int i = 0; i < 3; ++i)
            MaybeDrawSprite(static_cast<SPRITES>(first + i));
    };
    if (Final == Current)
        drawBar(CURRENT_START);
    else if (std::fabs(Current) <= std::fabs(Final))
    {
        drawBar(FINAL_START);
        drawBar(CURRENT_START);
    }
    else
    {
        drawBar(CURRENT_START);
        drawBar(FINAL_START);
    }
    if (BHasIcon) Icon.Draw();
    engine->SetLinearFilter();
    // A child's drawing may delete the strip, so the serial is held in a local and nothing of the
    // strip is touched once it is no longer live.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;

    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_BOLD_24);
    LabelString.AddQueueString(Label, static_cast<float>(Rect.left + (BHasIcon ? 42 : 10)),
                               static_cast<float>(Rect.top + 3), game->ColourDarkGrey, 0,
                               LibTextEngine::LEFT);
    LabelString.Draw();
    // Drawn last, so that the tooltips cover the bar and the label.
    PTooltips[0]->Draw();
    PTooltips[1]->Draw();
}
