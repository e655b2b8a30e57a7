// One policy-group sector of the game screen.
#include "GUI_PolicyGroup.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "GUI_IconManager.h"
#include "GUI_IconsList.h"
#include "GUI_PolicyIcon.h"
#include "GUI_SimValueIcon.h"
#include "GUI_SituationIcon.h"
#include "SIM_PolicyGroup.h"

#include <cmath>

namespace
{
// Jiggle starts every layout at this radius and Settle takes kRadiusStep off per pass: 60, 58, 56
// and so on, reaching exactly 0 after 30 passes.
constexpr float kStartRadius = 60.0f;
constexpr float kRadiusStep = 2.0f;
constexpr int kPlacementTries = 200;
// About 51.4 degrees. GetRandomPosition draws its angle from StartAngle up to this far on,
// whatever EndAngle is, and leaves the rejecting to AngleValid.
constexpr float kPlacementArc = 360.0f / 7.0f;
constexpr float kNearest = 120.0f, kFarthest = 500.0f;
constexpr uint32_t kWedgeColour = (23u << 24) | 0xffffffu;
// Grey with the alpha byte left at 0, because DrawLines ORs the fade into it.
constexpr uint32_t kEdgeColour = (100u << 16) | (100u << 8) | 100u;
} // namespace

GUI_PolicyGroup::GUI_PolicyGroup(SIM_PolicyGroup* group) : PGroup(group)
{
    GAssert(group != nullptr, __FILE__, __LINE__, "pgroup");
    if (!group) return;
    // A sector that crosses zero can end up with StartAngle greater than EndAngle; HoldsAngle
    // relies on that to detect the wrap.
    StartAngle = GUI_NormaliseAngle(group->StartAngle);
    EndAngle = GUI_NormaliseAngle(group->EndAngle);
    // The list must exist before SetRadius and BuildIcons, which use it unchecked. A null group
    // returns above this, so ClearIcons has to cope with a null list.
    PIconsList = new GUI_IconsList(this);
    SetRadius(kStartRadius);

    WedgeTexture.SetTexture(group->Texture);
    // A size of 0 in the data would divide by zero: the texture's own size stands in.
    float tw = static_cast<float>(group->TextureWidth), th = static_cast<float>(group->TextureHeight);
    GEngine::ITexture* texture = WedgeTexture.GetTexture();
    if (tw <= 0.0f) tw = texture && texture->Width ? static_cast<float>(texture->Width) : 1.0f;
    if (th <= 0.0f) th = texture && texture->Height ? static_cast<float>(texture->Height) : 1.0f;
    // The screen's width carries the wedge past the edge: a 1920 by 1080 screen has its corners
    // only about 1101 pixels from its middle.
    const float reach = static_cast<float>(GEngine::GetEngine()->CurrentMode.Width);
    const V2 points[3] = {GUI_IconsList::GetPosition(StartAngle, reach),
                          GUI_IconsList::GetPosition(EndAngle, reach), GUI_ScreenCentre()};
    // Texture coordinates are screen positions divided by the texture's size, so the pattern tiles
    // at its own scale: x = 640 with a width of 256 gives u = 2.5.
    for (int i = 0; i < 3; ++i)
        Wedge[i] = {points[i].x, points[i].y, 0.0f, 1.0f, kWedgeColour, points[i].x / tw, points[i].y / th};
    BuildIcons();
}

GUI_PolicyGroup::~GUI_PolicyGroup()
{
    ClearIcons();
    delete PIconsList;
}

void GUI_PolicyGroup::SetRadius(float radius)
{
    IconRadius = radius;
    PIconsList->Radius = radius;
}

// Deletes the icons, which Icons owns, and empties the layout list, which holds the same pointers.
// Pointers to a sector's icons kept elsewhere are dead after this.
void GUI_PolicyGroup::ClearIcons()
{
    for (GUI_IconBase* icon : Icons)
        delete icon;
    Icons.clear();
    if (PIconsList) PIconsList->ClearIcons();
}

void GUI_PolicyGroup::AddIcon(GUI_IconBase* icon)
{
    Icons.push_back(icon);
    PIconsList->AddIcon(icon);
    icon->PlaceAt(GetRandomPosition(), IconRadius);
}

// Takes the icon out of the layout list only. It stays in Icons, so the sector still owns it until
// the next ClearIcons.
void GUI_PolicyGroup::RemoveIcon(GUI_IconBase* icon)
{
    PIconsList->RemoveIcon(icon);
    BNeedsLayout = true;
}

void GUI_PolicyGroup::BuildIcons()
{
    GAssert(PGroup != nullptr, __FILE__, __LINE__, "PGroup");
    if (!PGroup) return;
    ClearIcons();
    // Reset before the icons are added, since each AddIcon may set it again through
    // GetRandomPosition.
    BPlacementFailed = false;
    for (SIM_Situation* situation : PGroup->Situations)
        AddIcon(new GUI_SituationIcon(situation));
    for (SIM_Policy* policy : PGroup->Policies)
        AddIcon(new GUI_PolicyIcon(policy));
    for (SIM_SimValue* value : PGroup->SimValues)
        AddIcon(new GUI_SimValueIcon(value));
}

V2 GUI_PolicyGroup::GetRandomPosition()
{
    V2 p{0.0f, 0.0f};
    for (int i = 0; i < kPlacementTries; ++i)
    {
        const float angle = GUI_NormaliseAngle(StartAngle + GRandom::UIRandReal(0.0f, kPlacementArc));
        const float distance = GRandom::UIRandReal(kNearest, kFarthest);
        const V2 exact = GUI_IconsList::GetPosition(angle, distance);
        // Rounded down before the tests, so that the point tested is the point returned: 412.7 is
        // tested and used as 412.
        p = V2{std::floor(exact.x), std::floor(exact.y)}; // the centre the icon will have
        if (PIconsList->PosValid(p) && PIconsList->AngleValid(p)) return p;
    }
    GetDebug()->DebugOut("Randomization of Position got stuck in loop");
    BPlacementFailed = true;
    return p;
}

void GUI_PolicyGroup::Jiggle()
{
    SetRadius(kStartRadius);
    // An icon left at an invalid point, by a failed placement or by a layout at a smaller
    // radius, is moved even when nothing overlaps.
    if ((BPlacementFailed || !AllValid()) && PIconsList->GetOverlapCount(IconRadius) == 0)
    {
        // Only needed when nothing overlaps, because Settle would then do nothing and leave the
        // misplaced icon where it is. With overlaps, Settle repositions the icons itself.
        PIconsList->RepositionAllIcons(StartAngle, EndAngle);
        PIconsList->JiggleAll();
    }
    BPlacementFailed = false;
    Settle();
}

bool GUI_PolicyGroup::AllValid() const
{
    for (GUI_IconBase* icon : Icons)
        if (!PIconsList->PosValid(icon->Centre()) || !PIconsList->AngleValid(icon->Centre())) return false;
    return true;
}

void GUI_PolicyGroup::Settle()
{
    while (PIconsList->GetOverlapCount(IconRadius) > 0 && IconRadius > 0.0f)
    {
        // The radius shrinks before the icons are moved, so each pass lays them out at the size
        // they will have. At radius 0 the loop stops whatever the overlap count.
        SetRadius(IconRadius - kRadiusStep);
        PIconsList->RepositionAllIcons(StartAngle, EndAngle);
        PIconsList->JiggleAll();
    }
}

bool GUI_PolicyGroup::HoldsAngle(float angle) const
{
    // Both ends count as inside, so an angle on a shared border is held by both sectors. When the
    // range wraps, say 340 to 20, 350 and 10 are inside and 100 is not.
    if (StartAngle <= EndAngle) return StartAngle <= angle && angle <= EndAngle;
    return angle >= StartAngle || angle <= EndAngle;
}

void GUI_PolicyGroup::Draw()
{
    if (BNeedsLayout)
    {
        BNeedsLayout = false;
        Jiggle();
    }
    DrawLines();
}

void GUI_PolicyGroup::DrawLines()
{
    GEngine* engine = GEngine::GetEngine();
    const V2 c = GUI_ScreenCentre();
    APP_Input* input = GetInput();
    if (HoldsAngle(AngleToObject(c.x, c.y, input->MouseX, input->MouseY)))
    {
        // The wedge's coordinates run beyond 0 to 1, so the texture must repeat while it is drawn;
        // clamping is set again afterwards for what is drawn next.
        engine->SetSamplerState(0, GEngine::SAMP_ADDRESSU, GEngine::ADDRESS_WRAP);
        engine->SetSamplerState(0, GEngine::SAMP_ADDRESSV, GEngine::ADDRESS_WRAP);
        WedgeTexture.Set();
        engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 1, Wedge, sizeof(_D3DTLVERTEX));
        engine->SetSamplerState(0, GEngine::SAMP_ADDRESSU, GEngine::ADDRESS_CLAMP);
        engine->SetSamplerState(0, GEngine::SAMP_ADDRESSV, GEngine::ADDRESS_CLAMP);
    }
    // A fade of 0.5 gives 127. The fade must stay within 0 to 1, as a larger value would not fit
    // the top byte.
    const uint32_t alpha = static_cast<uint32_t>(GUI_GetIconManager()->FadeAlpha * 255.0f);
    const uint32_t colour = kEdgeColour | (alpha << 24);
    engine->RenderLine(c.x, c.y, Wedge[0].sx, Wedge[0].sy, colour);
    engine->RenderLine(c.x, c.y, Wedge[1].sx, Wedge[1].sy, colour);
}
