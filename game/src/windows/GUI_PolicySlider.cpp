// The policy-details window's slider panel: the track with its notches, the knob at the policy's present
// value, the ghost knob at the value it heads for, the setting's text, and the money and capital panels.
#include "GUI_PolicySlider.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_FeatureManager.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyPanels.h"
#include "GUI_PolicySliderConfig.h"
#include "GUI_Tooltip.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_WindowManager.h"
#include "LibTextEngine.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyChange.h"
#include "APP_Input.h"
#include "app_game.h"
#include "app_options.h"

#include <algorithm>

namespace
{
// Draws a policy's slider and turns mouse drags and held arrow keys into new settings. Initialise
// lays everything out from Rect, so the panel must be positioned first; Draw then runs Process
// before painting, so input shows in the same frame. A candidate value from either input goes
// through SnapToNotch, and when it differs from Value the apply lambda stores it and hands it to
// the policy. Value holds the snapped setting between frames, KeyTarget the finer position the
// keys build up.
constexpr float kKnobWidth = 93, kKnobHeight = 62;

void SetUpKnob(CTexturedSprite& knob)
{
    knob.SetTexture("ui_policy_slider.dds");
    knob.Width = kKnobWidth;
    knob.Height = kKnobHeight;
    // On a 128 by 64 texture these fractions give 93 by 62 texels, one for each pixel of the
    // knob's size.
    knob.SetUV(0.0f, 0.0f, 0.7265625f, 0.96875f);
}

// x and y are the line's centre. Rotation stays as the caller set it, so a divider turned by 90
// degrees beforehand comes out vertical, with length as its height.
void HorizontalDivider(CTexturedSprite& divider, float length, float x, float y)
{
    divider.SetTexture("divider.bmp");
    divider.Width = length;
    divider.Height = 2;
    divider.PlaceLocal(x, y);
}
} // namespace

GUI_PolicySlider::GUI_PolicySlider(SIM_Policy* policy, GUI_PolicyDetails* owner)
    : PPolicy(policy), POwner(owner)
{
    SetName("POLICY_SLIDER");
    PConfig = policy->PSliderConfig;
    PTooltip = new GUI_Tooltip(GTranslation::GetString("TOOLTIP_SLIDER"), 30);
    SetUpKnob(Knob);
    Knob.SetColorGradient({44, 158, 255, 255}, {4, 110, 160, 255});
    SetUpKnob(Ghost);
    Ghost.SetVertexColor(146, 146, 146, 117);
    Value = KeyTarget = policy->PPlayerInputNeuron ? policy->PPlayerInputNeuron->Value : 0.0f;
    PFinances = new GUI_PolicyFinances(policy);
    AddChild(PFinances);
    for (CTexturedSprite* bar : {&LeftCap, &Middle, &RightCap})
    {
        bar->SetTexture("slider_bar.dds");
        bar->Height = 16;
    }
    LeftCap.Width = RightCap.Width = 4;
    // The caps show the outer quarters of the texture at a fixed 4 pixels and the middle piece
    // alone is stretched, so the ends keep their shape at any bar length.
    LeftCap.SetUV(0.0f, 0.0f, 0.25f, 1.0f);
    Middle.SetUV(0.25f, 0.0f, 0.5f, 1.0f);
    RightCap.SetUV(0.75f, 0.0f, 1.0f, 1.0f);
    Frame.AddShadow();
    Frame.SetTexture("window_background.dds");
    Clock.StartTimer();
    LastTime = 0;
    BLeftWasDown = GetInput()->BLeftDown;
}

GUI_PolicySlider::~GUI_PolicySlider()
{
    delete PTooltip;
}

void GUI_PolicySlider::Initialise()
{
    const RECT r = Rect;
    BarRect = {r.left + 20, r.top + 42, r.right - 200, r.top + 50};
    const RECT& b = BarRect;
    const float m = static_cast<float>((b.top + b.bottom) / 2);
    Middle.Width = static_cast<float>((b.right - b.left) - 8);
    LeftCap.PlaceLocal(b.left + 2.0f, m);
    Middle.PlaceLocal(static_cast<float>((b.left + b.right) / 2), m);
    RightCap.PlaceLocal(b.right - 2.0f, m);
    // The knob's centre travels along this track; 46.5 is half the knob's width. For a panel from
    // x 0 to 800 the bar runs from 20 to 600 and the track, truncated, from 66 to 558.
    TrackRect = {static_cast<int>(b.left + 46.5f), b.top, static_cast<int>(b.right - 41.5f), b.bottom};

    PFinances->SetPosition(r.left + 20.0f, r.top + 85.0f, r.right - 260.0f, static_cast<float>(r.bottom));
    PFinances->Initialise();
    const RECT f = PFinances->Rect;
    if (APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL"))
    {
        PPower = new GUI_PolicyPower(PPolicy);
        PPower->SetPosition(r.right - 260.0f, r.bottom - 100.0f, r.right - 10.0f,
                            static_cast<float>(r.bottom));
        PPower->Initialise();
        AddChild(PPower);
    }
    HorizontalDivider(Dividers[0], (r.right - r.left) - 16.0f, (r.left + r.right) * 0.5f, f.top - 5.0f);
    HorizontalDivider(Dividers[1], (f.right - f.left) - 20.0f, (f.left + f.right) * 0.5f,
                      (f.top + f.bottom) * 0.5f - 8);
    Dividers[2].Rotation = 90;
    HorizontalDivider(Dividers[2], static_cast<float>(f.bottom - f.top), static_cast<float>(f.right),
                      (f.top + f.bottom) * 0.5f - 6);
    Frame.SetPosition(r, 32, true);
    // Comes after BarRect and TrackRect are set, because placing the ghost reads both.
    SetValue(Value);
}

float GUI_PolicySlider::KnobX(float value) const
{
    return TrackRect.left + (TrackRect.right - TrackRect.left) * value;
}

// Stores the clamped setting and moves the ghost without telling the policy; apply in Process does
// that, so Initialise can call this without making a change.
void GUI_PolicySlider::SetValue(float value)
{
    Value = std::clamp(value, 0.0f, 1.0f);
    Ghost.PlaceLocal(KnobX(value), BarRect.top + 4.0f);
}

bool GUI_PolicySlider::Blocked() const
{
    const std::vector<GUI_WindowBase*>& modal = GUI_GetWindowManager()->ModalWindows;
    return !modal.empty() && modal.back() != POwner;
}

void GUI_PolicySlider::UpdateSliderDragging()
{
    APP_Input* input = GetInput();
    const bool down = input->BLeftDown;
    // A press is the step from up to down, so a button pressed elsewhere and then moved onto the
    // knob does not grab it.
    const bool pressed = down && !BLeftWasDown;
    BLeftWasDown = down;
    if (!BDraggingKnob)
    {
        if (pressed && Knob.IsPointInside(input->MouseX, input->MouseY) &&
            GUI_GetFeatureManager()->IsButtonAllowed("POLICY_SLIDER"))
        {
            BDraggingKnob = true;
            // The grab itself counts as a change, even if the setting ends where it began, so
            // apply does not mark drag moves again.
            POwner->SetChangesMade(true);
        }
    }
    else if (!down)
    {
        BDraggingKnob = false;
        // The arrow keys carry on from where the drag ended.
        KeyTarget = Value;
    }
}

void GUI_PolicySlider::Process()
{
    Clock.Update();
    const uint32_t now = static_cast<uint32_t>(Clock.Total); // whole milliseconds since opening
    APP_Input* input = GetInput();
    const float mx = input->MouseX, my = input->MouseY;
    auto apply = [this](float s, bool byKey)
    {
        SetValue(s);
        PPolicy->SetSlider(Value);
        if (byKey) POwner->SetChangesMade(true);
    };
    if (Blocked())
    {
        // Whatever happens under the question leaves the setting alone.
        BDraggingKnob = false;
        // Keeping the button state current means a button still held when the other window goes
        // away is not taken for a fresh press on the knob.
        BLeftWasDown = input->BLeftDown;
        KeyTarget = Value;
    }
    else
    {
        UpdateSliderDragging();
        if (!BDraggingKnob)
        {
            // Scaling by elapsed time keeps the speed independent of the frame rate: a 24 ms frame
            // gives 24 / 12 * 0.01 = 0.02.
            const float step = static_cast<float>(now - LastTime) / kKeyPeriod * kKeyStep;
            const bool left = input->KeyDown(kLeftKey), right = input->KeyDown(kRightKey);
            if (!left && !right) KeyTarget = Value;
            if (left)
            {
                // The step goes onto the unsnapped target, not Value: one frame's step is small
                // and could snap back to the same notch time after time, leaving the slider stuck.
                KeyTarget = std::max(0.0f, KeyTarget - step);
                const float s = SIM_PolicyChange::SnapToNotch(PPolicy, KeyTarget);
                if (s != Value) apply(s, true);
            }
            if (right)
            {
                KeyTarget = std::min(1.0f, KeyTarget + step);
                const float s = SIM_PolicyChange::SnapToNotch(PPolicy, KeyTarget);
                if (s != Value) apply(s, true);
            }
            if (Knob.IsPointInside(mx, my) || Ghost.IsPointInside(mx, my))
            {
                PTooltip->Ping(false);
                PTooltip->SetPosition(mx + 30, my - 30);
                PTooltip->Draw();
            }
        }
        else
        {
            const float width = static_cast<float>(TrackRect.right - TrackRect.left);
            // The mouse is taken as the knob's centre with no grab offset, so a press off-centre
            // can change the setting at once. Past either end of the track the value stays at 0 or
            // 1.
            const float v = std::clamp((mx - TrackRect.left) / width, 0.0f, 1.0f);
            const float s = SIM_PolicyChange::SnapToNotch(PPolicy, v);
            if (s != Value) apply(s, false);
        }
    }
    // Updated on blocked and dragging frames too; otherwise the time spent there would reach the
    // keys as one large step.
    LastTime = now;
    if (Knob.IsPointInside(mx, my)) SetCursorClickable();
}

void GUI_PolicySlider::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    if (GUI_GetTutorialHighlighter()->BDrawing) engine->FillRect(&Rect, 0xFFFFFFFFu);
    // The hit tests in here use the places the knobs were given by the previous draw.
    Process();
    Frame.Draw();
    for (CTexturedSprite& divider : Dividers)
        divider.Draw();
    DrawDesc();
    LeftCap.Draw();
    Middle.Draw();
    RightCap.Draw();
    DrawNotches();
    DrawSliders();
    for (GUI_WindowBase* child : Children)
        if (child->BVisible) child->Draw();
}

void GUI_PolicySlider::DrawDesc()
{
    if (!PConfig || !PPolicy->PPlayerInputNeuron) return;
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const std::string desc = text->GetCroppedToDots(Rect.right - 20 - BarRect.right,
                                                    PConfig->GetString(PPolicy->PPlayerInputNeuron->Value));
    text->AddQueueString(desc, BarRect.right + 10.0f, (BarRect.top + BarRect.bottom) / 2 - 10.0f,
                         game->ColourBlack, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

void GUI_PolicySlider::DrawNotches()
{
    const int n = PConfig ? PConfig->NumNotches : 0;
    if (n <= 0) return;
    GEngine* engine = GEngine::GetEngine();
    // The spacing is a whole number of pixels; one notch is one mark at the left end.
    const int d = n > 1 ? (TrackRect.right - TrackRect.left) / (n - 1) : 0;
    // With a 492 pixel track and 11 notches the spacing is 492 / 10 = 49, so the last mark stands
    // 2 pixels short of the track's end, while KnobX uses the exact fraction.
    float x = static_cast<float>(TrackRect.left);
    for (int i = 0; i < n; ++i, x += d)
    {
        RECT mark{static_cast<int>(x - 2), BarRect.top - 4, static_cast<int>(x + 2), BarRect.bottom + 4};
        engine->FillRect(&mark, 0xC0E0E0E0u);
        engine->FrameRect(&mark, 0xC0000000u);
    }
}

void GUI_PolicySlider::DrawSliders()
{
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    const SIM_NeuralEffect* input = PPolicy->GetInputEffect();
    // The predicted end value replaces the place SetValue gave the ghost; Value stands in when the
    // policy has no input effect.
    const float heading = input ? const_cast<SIM_NeuralEffect*>(input)->PredictFinalEffect() : Value;
    Ghost.PlaceLocal(KnobX(SIM_PolicyChange::SnapToNotch(PPolicy, heading)), BarRect.top + 4.0f);
    Ghost.ClampTexelsToPixels();
    Ghost.Draw();
    // Drawn after the ghost, so the knob covers it when both rest on the same notch.
    Knob.PlaceLocal(KnobX(SIM_PolicyChange::SnapToNotch(PPolicy, PPolicy->Value)), BarRect.top + 4.0f);
    Knob.ClampTexelsToPixels();
    Knob.Draw();
    engine->SetLinearFilter();
}
