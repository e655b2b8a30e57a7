// The policy-details window's list of what the policy affects: one effect strip per visible output.
#include "GUI_PolicyEffects.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_EffectStrip.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "APP_Input.h"

#include <algorithm>

namespace
{
// One row is exactly one strip high, so strips stack without gaps and the centring sum in
// RefreshList needs no spacing term.
constexpr int kRow = GUI_EffectStrip::kHeight;
constexpr float kMouseoverVolume = 0.25f;
} // namespace

GUI_PolicyEffects::GUI_PolicyEffects(SIM_Policy* policy) : PPolicy(policy)
{
    Frame.SetTexture("window_background.dds");
    SetName("POLICY_EFFECTS");
}

GUI_PolicyEffects::~GUI_PolicyEffects()
{
    // Strips out of view are not children: the vector's own go here, before the base's.
    for (GUI_EffectStrip* strip : ScrollItems)
        delete strip;
    ScrollItems.clear();
    ShownStrips.clear();
}

// An effect without a target gets no row, and neither does a neuron type the switch doesn't list,
// so a new type stays out of the list until it has a case here.
bool GUI_PolicyEffects::EffectVisible(SIM_NeuralEffect* effect)
{
    const SIM_Neuron* target = effect->PTarget;
    if (!target) return false;
    switch (target->Type)
    {
    case NEURON_SIMVALUE:
    case NEURON_VOTERTYPE:
    case NEURON_VOTERTYPE_FREQUENCY:
    case NEURON_VOTERTYPE_INCOME:
        return !target->BHidden;
    case NEURON_SITUATION:
        return target->BActive;
    default:
        return false;
    }
}

// Rect must be set before this runs, as the bar, the strips and the frame are all placed from it.
// The bar has to exist before Populate, because RefreshList reads its ScrollPos.
void GUI_PolicyEffects::Initialise()
{
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    PScrollBar->SetPosition(Rect.right - 40.0f, Rect.top + 25.0f, Rect.right - 25.0f, Rect.bottom - 25.0f);
    Populate();
    Frame.AddShadow();
    Frame.SetPosition(Rect, 32, true);
}

// Visibility is judged here only, so a situation that starts or ends later neither adds nor
// removes a row. A second call would add every strip again, hence the assertion.
void GUI_PolicyEffects::Populate()
{
    GAssert(ScrollItems.empty(), __FILE__, __LINE__, "ScrollItems.empty()");
    for (SIM_NeuralEffect* effect : PPolicy->Outputs)
        if (EffectVisible(effect)) ScrollItems.push_back(new GUI_EffectStrip(effect, false, false));
    RefreshList();
}

void GUI_PolicyEffects::RefreshList()
{
    for (GUI_EffectStrip* strip : ShownStrips)
        RemoveChild(strip);
    ShownStrips.clear();
    const int n = static_cast<int>(ScrollItems.size());
    int y = Rect.top + 20;
    // With 40-pixel rows, 3 strips and Rect from 0 to 400, y starts at 20 and 140 is less than
    // 380, so y moves by 120 to 140. The strips end at 260, leaving 140 on both sides.
    if (n * kRow + 20 < Rect.bottom - y) y += (Rect.bottom - y - (n * kRow + 20)) / 2;
    for (int i = 0; i < n; ++i)
    {
        // Skipped strips leave y alone, so the first one past ScrollPos takes the top place.
        if (i < PScrollBar->ScrollPos || y >= Rect.bottom - 52) continue;
        GUI_EffectStrip* strip = ScrollItems[i];
        strip->SetPosition(Rect.left + 20.0f, static_cast<float>(y), Rect.right - 45.0f,
                           static_cast<float>(y + kRow));
        strip->Initialise();
        AddChild(strip);
        ShownStrips.push_back(strip);
        y += kRow;
    }
    const int shown = static_cast<int>(ShownStrips.size());
    PScrollBar->Setup(static_cast<float>(n), static_cast<float>(shown));
    // With 12 strips and 8 in view the last position is 4; when all fit it is 0 and the bar hides.
    PScrollBar->SetMaxScrollPos(n - shown);
    PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
}

void GUI_PolicyEffects::ProcessInput()
{
    if (GetInput()->BMouseClaimed) return;
    // The base call may end with this window deleted. The serial is kept in a local so that
    // liveness can be tested without touching a member.
    const uint64_t self = Token.Serial();
    GUI_WindowBase::ProcessInput();
    if (!GUI_LiveToken::IsLive(self)) return;
    for (GUI_EffectStrip* strip : ShownStrips)
    {
        // PLastHovered limits the sound to once while the mouse rests on a strip. It isn't cleared
        // on leaving, so coming back to the same strip is silent until another has been hovered.
        if (!strip->MouseInside() || strip == PLastHovered) continue;
        PLastHovered = strip;
        GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseoverVolume);
        break;
    }
}

void GUI_PolicyEffects::Draw()
{
    if (PScrollBar->BChanged)
    {
        RefreshList();
        PScrollBar->BChanged = false;
    }
    for (GUI_EffectStrip* strip : ScrollItems)
        strip->UpdateEffect();
    Frame.Draw();
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(Rect);
    DrawChildren();
    engine->RestoreViewport();
}

// Only the bar moves here; the strips follow in Draw, once it finds BChanged set.
void GUI_PolicyEffects::MouseWheelUp()
{
    PScrollBar->ScrollUp();
}

void GUI_PolicyEffects::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
