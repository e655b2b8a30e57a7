// An animated pie chart: segments that grow in at slightly different rates, show tooltips and open the
// details window of what they stand for.
#include "GUI_PieChart.h"

#include "APP_Input.h"
#include "BaseSprite.h"
#include "GRandom.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowHooks.h"
#include "LibTextEngine.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kFullCircle = 360;
constexpr int kPaletteAlpha = 160;
constexpr LibColor kOverflowColour{255, 0, 0, 128};
constexpr int kBaseColours = 30;
// The 60 palette entries run through these 30 colours twice, so segment 30 has the colour of
// segment 0.
constexpr int kBasePalette[kBaseColours][3] = {
    {128, 0, 0},     {128, 128, 0},  {128, 0, 128},  {128, 64, 64},  {32, 32, 255}, {0, 88, 0},
    {0, 128, 128},   {128, 32, 64},  {0, 64, 128},   {64, 128, 32},  {200, 0, 0},   {188, 77, 77},
    {32, 0, 200},    {32, 64, 4},    {32, 200, 4},   {221, 64, 67},  {0, 200, 32},  {32, 32, 64},
    {122, 255, 222}, {200, 32, 200}, {32, 200, 200}, {200, 200, 32}, {64, 32, 128}, {32, 64, 255},
    {96, 32, 220},   {16, 166, 64},  {255, 64, 255}, {128, 128, 64}, {54, 32, 222}, {155, 100, 50},
};
// With a growth time of 500 ms, these rates make a segment take about 625 ms at 0.8 and 417 ms at
// 1.2.
constexpr float kMinGrowRate = 0.8f, kMaxGrowRate = 1.2f;
constexpr unsigned long kWhite = 0xFFFFFFFF;

unsigned long Packed(const LibColor& c)
{
    return BaseSprite::PackColor(c.r, c.g, c.b, c.a);
}
} // namespace

// ---- Segment ----

GUI_PieSegment::GUI_PieSegment()
{
    GrowTimer.SetMultiplier(GRandom::UIRandReal(kMinGrowRate, kMaxGrowRate));
}

GUI_PieSegment::~GUI_PieSegment()
{
    delete PTooltip;
}

void GUI_PieSegment::Init(float start, float end, const char* label, const char* tooltip, SIM_Neuron* neuron,
                          float share)
{
    StartAngle = start;
    EndAngle = end;
    Span = end - start;
    Share = share;
    Label = label ? label : "";
    PNeuron = neuron;
    // Init may run again on the same segment, so the earlier tooltip is deleted and the pointer
    // cleared before the span decides whether a new one is made. A share of 0.005 spans 1.8
    // degrees and gets none; 0.01 spans 3.6 degrees and gets one.
    delete PTooltip;
    PTooltip = nullptr;
    if (Span > kMinTooltipSpan) PTooltip = new GUI_Tooltip(tooltip ? tooltip : "", 0);
}

void GUI_PieSegment::DrawTooltip()
{
    // The position used is the one stored by the segment's last draw.
    if (!PTooltip) return;
    PTooltip->SetPosition(TooltipX, TooltipY);
    PTooltip->Draw();
}

void GUI_PieSegment::DrawKey(float x, float y)
{
    // The key is a 14 by 14 px square set 3 px below y. DrawLabel starts its text at x + 20, which
    // leaves a 6 px gap when both are given the same x.
    RECT r{static_cast<int32_t>(x), static_cast<int32_t>(y + 3), static_cast<int32_t>(x + 14),
           static_cast<int32_t>(y + 17)};
    GEngine::GetEngine()->FillRect(&r, static_cast<unsigned int>(Packed(Colour)));
    GEngine::GetEngine()->FrameRect(&r, kWhite);
}

void GUI_PieSegment::DrawLabel(float x, float y)
{
    GetTextEngine()->AddQueueString(Label, x + 20, y, kWhite, 0, LibTextEngine::LEFT);
}

// ---- Chart ----

GUI_PieChart::GUI_PieChart()
{
    for (int i = 0; i < kPaletteSize; ++i)
    {
        const int* rgb = kBasePalette[i % kBaseColours];
        Palette[i] = LibColor{rgb[0], rgb[1], rgb[2], kPaletteAlpha};
    }
    PieTexture.SetTexture("money_pie.dds");
}

GUI_PieChart::~GUI_PieChart()
{
    Clear();
}

void GUI_PieChart::SetPosition(float x, float y)
{
    CentreX = x;
    CentreY = y;
}

LibColor GUI_PieChart::NextColour() const
{
    // The index is the current segment count, so this must be called before the new segment is
    // pushed. Segments from the 61st on share the overflow colour.
    const size_t index = Segments.size();
    return index < static_cast<size_t>(kPaletteSize) ? Palette[index] : kOverflowColour;
}

GUI_PieSegment* GUI_PieChart::AddSegment(void* id, float share, const char* label, const char* tooltip,
                                         SIM_Neuron* neuron)
{
    auto* segment = new GUI_PieSegment;
    segment->Colour = NextColour();
    segment->Id = id;
    // With RunningAngle at 90, a share of 0.25 gives a segment from 90 to 180 degrees, and the
    // next one starts at 180. The shares are not checked to add up to 1 or less.
    const float start = RunningAngle, end = start + kFullCircle * share;
    segment->Init(start, end, label, tooltip, neuron, share);
    RunningAngle = end;
    Segments.push_back(segment);
    return segment;
}

GUI_PieSegment* GUI_PieChart::AddFiller(const char* label)
{
    float used = 0;
    for (const GUI_PieSegment* s : Segments)
        used += s->Span;
    // Spans of 90 and 120 degrees leave a filler of 150, a share of about 0.417. If the segments
    // already exceed the circle the span is negative; the filler is then still added, but has no
    // tooltip and draws nothing.
    const float span = kFullCircle - used;
    auto* segment = new GUI_PieSegment;
    segment->Colour = NextColour();
    segment->Init(RunningAngle, RunningAngle + span, label, label, nullptr, span / kFullCircle);
    RunningAngle += span;
    Segments.push_back(segment);
    return segment;
}

// Pointers returned by AddSegment, AddFiller or HitSegment are invalid after this.
void GUI_PieChart::Clear()
{
    for (GUI_PieSegment* s : Segments)
        delete s;
    Segments.clear();
    RunningAngle = 0;
}

void GUI_PieChart::ReAnimate()
{
    for (GUI_PieSegment* s : Segments)
    {
        // The timer is left paused as a mark for DrawSegment, which starts it again on the next
        // draw. Time that passes before the chart is drawn therefore does not use up the growth.
        s->GrowTimer.StartTimer();
        s->GrowTimer.PauseTimer();
    }
}

bool GUI_PieChart::IsHit(const GUI_PieSegment& segment) const
{
    const APP_Input* input = GetInput();
    // Narrow segments drop out here, and callers rely on it: after a hit they may use PTooltip
    // without a null check.
    if (!segment.PTooltip) return false;
    // The test uses the full radius whatever the segment's drawn size. With a radius of 100, a
    // mouse 97 px from the centre hits a resting segment drawn only to 95, and a segment still
    // growing can be hit too.
    if (GetDist(CentreX, CentreY, input->MouseX, input->MouseY) >= Radius) return false;
    const float angle = AngleToObject(CentreX, CentreY, input->MouseX, input->MouseY);
    // Both comparisons are strict, so a mouse exactly on the edge shared by two segments hits
    // neither.
    return segment.StartAngle < angle && angle < segment.EndAngle;
}

GUI_PieSegment* GUI_PieChart::HitSegment()
{
    GUI_PieSegment* hit = nullptr;
    for (GUI_PieSegment* s : Segments)
        if (IsHit(*s)) hit = s;
    return hit;
}

bool GUI_PieChart::OpenNeuronDetails(SIM_Neuron* neuron)
{
    if (!neuron) return false;
    const GUI_WindowHooks* windows = GUI_GetWindowHooks();
    // The casts below depend on Type matching the object's real class. Any of the hooks may be
    // unset; the result is still true, as it tells that the neuron is of a kind that has details,
    // not that a window opened.
    if (neuron->Type == NEURON_SITUATION)
    {
        if (windows->POpenSituation) windows->POpenSituation(static_cast<SIM_Situation*>(neuron));
    }
    else if (neuron->Type == NEURON_POLICY)
    {
        if (windows->POpenPolicy) windows->POpenPolicy(static_cast<SIM_Policy*>(neuron));
    }
    else if (neuron == SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT])
    {
        if (windows->PShowFinanceCharts) windows->PShowFinanceCharts();
    }
    else
        return false;
    return true;
}

bool GUI_PieChart::CheckClick(float, float)
{
    if (!BVisible) return false;
    GUI_PieSegment* hit = HitSegment();
    if (!hit || !hit->PNeuron) return false;
    OpenNeuronDetails(hit->PNeuron);
    return true; // a linked segment consumes the click whether or not it opened anything
}

void GUI_PieChart::ProcessInput()
{
    if (!BVisible) return;
    for (GUI_PieSegment* s : Segments)
    {
        // The old highlight is kept before it is cleared, so that Ping learns whether the mouse
        // was already on this segment in the previous pass.
        const bool was = s->BHighlighted;
        s->BHighlighted = false;
        if (!IsHit(*s)) continue;
        s->PTooltip->Ping(was);
        s->BHighlighted = true;
        if (s->PNeuron) SetCursorClickable();
    }
}

int GUI_PieChart::BuildFan(const GUI_PieSegment& segment, float r, unsigned long colour)
{
    float span = segment.Span;
    // A full circle makes 72 triangles of 5 degrees, which is 74 vertices, and DrawHighlighted
    // adds one more; all 75 fit in the 128 of Fan. A wider or non-finite span would break that
    // bound.
    if (!std::isfinite(span) || span > kFullCircle) span = kFullCircle; // the fan must fit the array
    if (span < 0) return 0;
    // The triangle count is rounded down and the span shared evenly: 12 degrees become two
    // triangles of 6. The minimum of one keeps a segment under 5 degrees visible.
    const int n = std::max(static_cast<int>(span / kDegreesPerTriangle), 1);
    const float side = 2 * Radius;
    auto vertex = [&](float x, float y)
    {
        // The texture is stretched over the square around the full circle, not around r, so a
        // growing segment uncovers it instead of scaling it. With the centre at x 200 and a radius
        // of 100, x 100 gives u 0 and x 300 gives u 1. A zero radius would divide by zero, so it
        // takes the middle of the texture.
        const float u = side > 0 ? (x - (CentreX - Radius)) / side : 0.5f;
        const float v = side > 0 ? (y - (CentreY - Radius)) / side : 0.5f;
        return _D3DTLVERTEX{x, y, 0, 1, static_cast<uint32_t>(colour), u, v};
    };
    Fan[0] = vertex(CentreX, CentreY);
    // n triangles need n + 1 rim points, hence the inclusive bound.
    for (int k = 0; k <= n; ++k)
    {
        const float a = (segment.StartAngle + k * (span / n)) * kPi / 180;
        // Screen y grows downwards, so sine for x and minus cosine for y put 0 degrees at the top
        // and 90 at the right.
        Fan[k + 1] = vertex(CentreX + std::sin(a) * r, CentreY - std::cos(a) * r);
    }
    return n + 2;
}

void GUI_PieChart::DrawSegment(GUI_PieSegment& segment)
{
    if (segment.GrowTimer.BPaused) segment.GrowTimer.StartTimer();
    segment.GrowTimer.Update();
    // Halfway through the 500 ms a chart of radius 100 draws the segment at 50, or 47.5 when it is
    // not highlighted. The clamp holds it at full size afterwards.
    float r = std::clamp(static_cast<float>(segment.GrowTimer.Total) / kGrowMs, 0.0f, 1.0f) * Radius;
    if (!segment.BHighlighted) r *= kRestingScale;
    const int count = BuildFan(segment, r, Packed(segment.Colour));
    if (count == 0) return;
    float sx = 0, sy = 0;
    // The anchor is the mean of all fan vertices, centre included, so it lies inside the slice and
    // moves outwards as the slice grows.
    for (int i = 0; i < count; ++i)
        sx += Fan[i].sx, sy += Fan[i].sy;
    segment.TooltipX = sx / count;
    segment.TooltipY = sy / count;
    GEngine* engine = GEngine::GetEngine();
    if (!engine->BInFrame) engine->BeginRender();
    PieTexture.Set();
    // The first vertex is shared by the whole fan, so count vertices make count - 2 triangles.
    engine->DrawPrimitiveUP(GEngine::PT_TRIANGLEFAN, static_cast<unsigned int>(count - 2), Fan,
                            sizeof(_D3DTLVERTEX));
    if (segment.PTooltip)
    {
        // Measured again only when the anchor moved (while the segment grows).
        if (segment.PTooltip->AnchorX != segment.TooltipX || segment.PTooltip->AnchorY != segment.TooltipY)
            segment.PTooltip->ReCalcPosition(segment.TooltipX, segment.TooltipY);
        segment.PTooltip->Draw();
    }
}

void GUI_PieChart::DrawHighlighted(GUI_PieSegment& segment)
{
    // The outline goes to the full radius at once, even while the segment's fill is still growing.
    const int count = BuildFan(segment, Radius, kWhite);
    if (count == 0) return;
    // The extra point closes the outline: count + 1 points give count lines. BuildFan's limit
    // leaves room for it.
    Fan[count] = Fan[0]; // back to the centre
    GEngine* engine = GEngine::GetEngine();
    // The segments' texture is unbound so that the lines come out in plain white.
    engine->SetTexture(0, nullptr);
    engine->DrawPrimitiveUP(GEngine::PT_LINESTRIP, static_cast<unsigned int>(count), Fan,
                            sizeof(_D3DTLVERTEX));
}

void GUI_PieChart::Draw()
{
    if (!BVisible) return;
    for (GUI_PieSegment* s : Segments)
        DrawSegment(*s);
    // Outlines wait until all segments are filled, otherwise a later neighbour would paint over
    // the shared edge.
    for (GUI_PieSegment* s : Segments)
        if (s->BHighlighted) DrawHighlighted(*s);
}
