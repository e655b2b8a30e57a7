// The icons of one policy-group sector and the geometry that spreads them out.
#include "GUI_IconsList.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GRandom.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_PolicyGroup.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterTypeCluster.h"

#include <cmath>

namespace
{
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr int kJiggleTries = 6;

int ScreenWidth()
{
    return static_cast<int>(GEngine::GetEngine()->CurrentMode.Width);
}

int ScreenHeight()
{
    return static_cast<int>(GEngine::GetEngine()->CurrentMode.Height);
}

V2 Moved(V2 p, float angle, float distance)
{
    return V2{p.x + std::sin(angle * kDegrees) * distance, p.y - std::cos(angle * kDegrees) * distance};
}

float AngleOf(V2 p)
{
    const V2 c = GUI_ScreenCentre();
    return AngleToObject(c.x, c.y, p.x, p.y);
}

// The centre an icon placed on the point ends with: its rectangle holds whole pixels. Every
// test is made on that centre, so that an icon sampled on a sector's edge is not pushed out.
V2 Snapped(V2 p)
{
    return V2{std::floor(p.x), std::floor(p.y)};
}

// The angle unwrapped to lie in [from, from + 360).
float Unwrapped(float angle, float from)
{
    while (angle < from)
        angle += 360.0f;
    while (angle >= from + 360.0f)
        angle -= 360.0f;
    return angle;
}
} // namespace

float GUI_NormaliseAngle(float angle)
{
    if (angle < 0.0f) return angle + 360.0f;
    if (angle >= 360.0f) return angle - 360.0f;
    return angle;
}

V2 GUI_ScreenCentre()
{
    return V2{static_cast<float>(ScreenWidth() / 2), static_cast<float>(ScreenHeight() / 2)};
}

GUI_IconsList::GUI_IconsList(GUI_PolicyGroup* sector) : PSector(sector) {}

void GUI_IconsList::AddIcon(GUI_IconBase* icon)
{
    Icons.push_back(icon);
}

void GUI_IconsList::RemoveIcon(GUI_IconBase* icon)
{
    Icons.remove(icon);
}

void GUI_IconsList::ClearIcons()
{
    Icons.clear();
}

V2 GUI_IconsList::GetPosition(float angle, float distance)
{
    return Moved(GUI_ScreenCentre(), angle, distance);
}

float GUI_IconsList::GetSeparation(V2 p, GUI_IconBase* except)
{
    return GUI_GetIconManager()->GetSeparation(p.x, p.y, except);
}

bool GUI_IconsList::PosValid(V2 p) const
{
    const float r = Radius;
    if (p.x < r || p.x > ScreenWidth() - r) return false;
    if (p.y < GUI_TopStrip::TOPSTRIPHEIGHT + r || p.y > ScreenHeight() - r) return false;
    GUI_VoterTypeCluster* column = GUI_VoterTypeCluster::PTheWindow;
    GAssert(column != nullptr, __FILE__, __LINE__, "GUI_VoterTypeCluster::PTheWindow");
    if (column)
    {
        RECT grown = column->Rect;
        InflateRect(&grown, static_cast<int>(r), static_cast<int>(r));
        const POINT pt{static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
        if (PtInRect(&grown, pt)) return false;
    }
    return true;
}

bool GUI_IconsList::InnerLimits(float start, float end, float d, float& lo, float& hi) const
{
    const V2 c = GUI_ScreenCentre();
    const V2 atStart = Moved(Moved(c, start, d), GUI_NormaliseAngle(start + 90.0f), Radius);
    const V2 atEnd = Moved(Moved(c, end, d), GUI_NormaliseAngle(end - 90.0f), Radius);
    // Both limits counted clockwise from the sector's start, so that a sector narrower than
    // its margins shows as lo past hi, wrapping or not.
    const float width = Unwrapped(end, start) - start;
    lo = Unwrapped(AngleOf(atStart), start - 180.0f);
    hi = start + width + (Unwrapped(AngleOf(atEnd), end - 180.0f) - end);
    return lo <= hi;
}

bool GUI_IconsList::AngleValid(V2 p) const
{
    const V2 c = GUI_ScreenCentre();
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    float lo = 0.0f, hi = 0.0f;
    if (!InnerLimits(PSector->StartAngle, PSector->EndAngle, d, lo, hi)) return false;
    const float a = Unwrapped(AngleOf(p), lo);
    return a <= hi;
}

int GUI_IconsList::GetOverlapCount(float radius) const
{
    const float limit = (2.2f * radius) * (2.2f * radius);
    int count = 0;
    for (GUI_IconBase* icon : Icons)
        if (GetSeparation(icon->Centre(), icon) < limit) ++count;
    return count;
}

void GUI_IconsList::RepositionAllIcons(float start, float end)
{
    start = GUI_NormaliseAngle(start);
    end = GUI_NormaliseAngle(end);
    const int w = ScreenWidth(), h = ScreenHeight();
    const float reach = std::sqrt(static_cast<float>(((w / 2) * w) / 2 + ((h / 2) * h) / 2));
    for (GUI_IconBase* icon : Icons)
    {
        V2 best{0.0f, 0.0f};
        float bestSeparation = 0.0f;
        for (float d = 100.0f; reach > 100.0f && d < reach; d += 32.0f)
        {
            float lo = 0.0f, hi = 0.0f;
            if (!InnerLimits(start, end, d, lo, hi)) continue; // no room at this ring
            for (float a = lo; a < hi; a += 2.0f)
            {
                const V2 p = Snapped(GetPosition(a > 360.0f ? a - 360.0f : a, d));
                if (!PosValid(p)) continue;
                // A point no farther from its neighbours than the best so far cannot win, valid
                // or not: the costly angle test is left for the points that would.
                const float s = GetSeparation(p, icon);
                if (s > bestSeparation && AngleValid(p))
                {
                    best = p;
                    bestSeparation = s;
                }
            }
        }
        icon->PlaceAt(best, Radius);
    }
}

void GUI_IconsList::JiggleAll()
{
    for (GUI_IconBase* icon : Icons)
        JiggleIcon(icon);
}

void GUI_IconsList::JiggleIcon(GUI_IconBase* icon)
{
    const V2 c = icon->Centre();
    V2 best = c;
    float bestSeparation = GetSeparation(c, icon);
    for (int i = 0; i < kJiggleTries; ++i)
    {
        const float angle = GRandom::UIRandReal(0.0f, 360.0f);
        const float distance = GRandom::UIRandReal(2.0f, 12.0f);
        const V2 p = Snapped(Moved(c, angle, distance));
        if (!PosValid(p) || !AngleValid(p)) continue;
        const float s = GetSeparation(p, icon);
        if (s > bestSeparation)
        {
            best = p;
            bestSeparation = s;
        }
    }
    icon->PlaceAt(best, Radius);
}
