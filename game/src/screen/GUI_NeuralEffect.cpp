// One drawn effect line between two map icons, with arrows flowing from cause to target.
#include "GUI_NeuralEffect.h"

#include "GDebugEngine.h"
#include "GUI_IconBase.h"
#include "GVertexBuffer.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns the strength of an effect into a coloured line with moving arrows. Update only changes the
// visibility; Draw measures the line anew from the icons' current centres, then runs SetColors,
// DrawLine and DrawSprites in that order. The two sprites are static and shared by the lines, so
// each line must set them up again before Queue copies their four vertices into the global vertex
// buffer. BeginBatch and EndBatch must enclose the Draw calls.
constexpr const char* kAtlas = "ui_atlas1.dds";
constexpr float kPiF = 3.14159265358979f;
constexpr float kTimeUnit = 15; // milliseconds per arrow step unit
constexpr float kStepPerUnit = 4.5f;
constexpr float kLongestStep = 18; // pixels, before the effect's strength
constexpr float kWeakest = 0.1f;   // weaker effects move as this one

struct Cell
{
    float u0, v0, u1, v1;
};
constexpr Cell kLowerCell{0.125f, 0.75f, 0.25f, 1.0f};
constexpr Cell kRaiseCell{0.25f, 0.75f, 0.375f, 1.0f};
constexpr Cell kNeutralCell{0.75f, 0.75f, 0.875f, 1.0f};
} // namespace

CTexturedSprite GUI_NeuralEffect::LineSprite;
CTexturedSprite GUI_NeuralEffect::ArrowSprite;
bool GUI_NeuralEffect::BOpen = false;
int GUI_NeuralEffect::ArrowsQueued = 0;

GUI_NeuralEffect::GUI_NeuralEffect(SIM_NeuralEffect* effect) : PEffect(effect)
{
    GAssert(effect != nullptr, __FILE__, __LINE__, "PEffect");
    if (effect)
    {
        PSourceIcon = effect->PHost ? effect->PHost->PIcon : nullptr;
        PTargetIcon = effect->PTarget ? effect->PTarget->PIcon : nullptr;
    }
    GAssert(PSourceIcon != nullptr, __FILE__, __LINE__, "PSourceIcon");
    GAssert(PTargetIcon != nullptr, __FILE__, __LINE__, "PTargetIcon");
    Timer.StartTimer();
    if (!BOpen) Open();
}

void GUI_NeuralEffect::Open()
{
    LineSprite.SetTexture(kAtlas);
    LineSprite.Width = kLineWidth;
    LineSprite.SetUV(0.0f, 0.9375f, 0.03125f, 1.0f);
    ArrowSprite.SetTexture(kAtlas);
    ArrowSprite.Width = ArrowSprite.Height = kArrowSize;
    BOpen = true;
}

void GUI_NeuralEffect::Update(bool lit, float frameFactor)
{
    // From 0, a lit line is full after 50 sixtieths of a second, and an unlit one is gone after
    // 12.5. The clamp absorbs long frames and keeps the alpha in SetColors within 0 to 255.
    Visibility += frameFactor * (lit ? kFadeIn : -kFadeOut);
    Visibility = std::clamp(Visibility, 0.0f, 1.0f);
}

void GUI_NeuralEffect::SetColors()
{
    const int a = static_cast<int>(Visibility * 255.0f);
    const float v = PEffect->GetEffect();
    const Cell& cell = v < 0 ? kLowerCell : v > 0 ? kRaiseCell : kNeutralCell;
    LineColour = v < 0   ? BaseSprite::PackColor(197, 34, 3, a)
                 : v > 0 ? BaseSprite::PackColor(78, 181, 6, a)
                         : BaseSprite::PackColor(80, 80, 80, a);
    ArrowSprite.SetUV(cell.u0, cell.v0, cell.u1, cell.v1);
    ArrowSprite.SetVertexColor(255, 255, 255, a);
}

void GUI_NeuralEffect::Draw()
{
    if (Visibility <= 0) return;
    GAssert(PSourceIcon != nullptr, __FILE__, __LINE__, "PSourceIcon");
    GAssert(PTargetIcon != nullptr, __FILE__, __LINE__, "PTargetIcon");
    if (!PSourceIcon || !PTargetIcon) return;
    SourceCentre = PSourceIcon->Centre();
    TargetCentre = PTargetIcon->Centre();
    const float dx = TargetCentre.x - SourceCentre.x, dy = TargetCentre.y - SourceCentre.y;
    Length = std::sqrt(dx * dx + dy * dy);
    Angle = AngleToObject(SourceCentre.x, SourceCentre.y, TargetCentre.x, TargetCentre.y);
    Radians = Angle * kPiF / 180.0f;
    SetColors();
    DrawLine();
    PTargetIcon->Touch();
    PSourceIcon->Touch();
    DrawSprites();
}

void GUI_NeuralEffect::DrawLine()
{
    // The sprite is an upright strip stretched to the full length, so it is placed on the midpoint
    // between the centres and turned there.
    LineSprite.Height = Length;
    LineSprite.Rotation = Angle;
    LineSprite.SetVertexColor(LineColour);
    LineSprite.PlaceLocal((SourceCentre.x + TargetCentre.x) / 2, (SourceCentre.y + TargetCentre.y) / 2);
    Queue(LineSprite);
}

void GUI_NeuralEffect::DrawSprites()
{
    Timer.Update();
    // A gap of 30 ms gives t = 2 and a step of 9 pixels before strength; from 60 ms on the step
    // stays at 18, so a stall does not make the arrows leap.
    const float t = Timer.Elapsed / kTimeUnit;
    const float m = std::max(kWeakest, std::fabs(PEffect->GetEffect()));
    // Strength 1 keeps the base spacing of 24, 0.5 gives 24 * 2.5 = 60, and the floor of 0.1 gives
    // 88.8.
    const float spacing = Spacing * (4 - 3 * m);
    Phase += std::min(kStepPerUnit * t, kLongestStep) * m;
    // One subtraction is enough at strength 1, where a step is at most 18 against a spacing of 24.
    // Wrapping by a whole spacing leaves the row of arrows looking unbroken.
    if (Phase > spacing) Phase -= spacing;
    ArrowSprite.Rotation = Angle;
    const float sine = std::sin(Radians), cosine = std::cos(Radians);
    for (float s = Phase; s < Length; s += spacing)
    {
        // The angle is clockwise from up and screen y grows downwards, hence plus sine for x and
        // minus cosine for y.
        ArrowSprite.PlacePrecalc(SourceCentre.x + sine * s, SourceCentre.y - cosine * s, sine, cosine);
        Queue(ArrowSprite);
        ++ArrowsQueued;
    }
}

void GUI_NeuralEffect::Highlight()
{
    GUI_IconBase* target = PEffect->PTarget ? PEffect->PTarget->PIcon : nullptr;
    GUI_IconBase* host = PEffect->PHost ? PEffect->PHost->PIcon : nullptr;
    if (target) target->Highlight();
    if (host) host->Highlight();
    // An effect of exactly 0 counts as raising here, though SetColors paints its line grey.
    const bool raising = PEffect->GetEffect() >= 0;
    for (GUI_IconBase* icon : {target, host})
        if (icon) icon->RingColour = raising ? icon->RaiseRing : icon->LowerRing;
}

void GUI_NeuralEffect::BeginBatch()
{
    if (!BOpen) Open();
    ArrowsQueued = 0;
    // Both sprites use the same atlas, so binding the line's texture serves the arrows too. Open
    // must have run first to set it.
    GVertexBuffer::GlobalVB.SetLazyTexture(&LineSprite.Texture);
}

void GUI_NeuralEffect::EndBatch()
{
    GVertexBuffer& vb = GVertexBuffer::GlobalVB;
    vb.DrawCopiedInLazy();
    vb.SetLazyTexture(nullptr);
}

void GUI_NeuralEffect::Queue(BaseSprite& sprite)
{
    GVertexBuffer::GlobalVB.CopyIn(sprite.Verts, 4);
}
