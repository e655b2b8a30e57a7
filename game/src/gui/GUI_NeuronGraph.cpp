// A line graph of one neuron: its current value at the right edge and its history going left, over the grid.
#include "GUI_NeuronGraph.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GUI_SpriteLine.h"
#include "SIM_Neuron.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr LibColor kLineColour{1, 139, 221, 255};
static_assert(GUI_NeuronGraph::kMaxPoints <= kNeuronHistory + 1, "a point per history entry and the value");
} // namespace

void GUI_NeuronGraph::SetNeuron(SIM_Neuron* neuron, int count)
{
    GAssert(neuron != nullptr, __FILE__, __LINE__, "pneuron");
    PNeuron = neuron;
    HistoryLength = count == -1 ? kMaxPoints : count;
}

void GUI_NeuronGraph::Draw()
{
    if (!BVisible) return;
    DrawGrid(Rect, kGridSpacing);
    if (PNeuron) DrawLine(kLineColour, Rect, PNeuron, kLineWidth, -1);
}

void GUI_NeuronGraph::DrawLine(LibColor colour, RECT r)
{
    DrawLine(colour, r, PNeuron, kLineWidth, -1);
}

float GUI_NeuronGraph::GetEffectiveHeight(float v) const
{
    const float range = Maximum - Minimum;
    return range != 0 ? (v - Minimum) / range : 0.0f;
}

void GUI_NeuronGraph::DrawLine(LibColor colour, RECT r, SIM_Neuron* neuron, float width, int count)
{
    // Drawn every frame: a fault is reported once in a run and the graph steps round it.
    if (!G_ASSERT_ONCE(HistoryLength > 0, "HistoryLength > 0") || !neuron) return;
    const int length = std::min(HistoryLength, kMaxPoints);
    const int n = (count != -1 && count < length) ? std::max(count, 0) : length;
    const float h = static_cast<float>(r.bottom - r.top);
    auto toY = [&](float v) { return r.bottom - std::clamp(GetEffectiveHeight(v), 0.0f, 1.0f) * h; };
    const float dx = length >= 2 ? static_cast<float>(r.right - r.left) / (length - 1) : 0.0f;

    // Point 0 is the value at the right edge, point k history entry k - 1. The spacing follows
    // the whole history, so a smaller count draws only the newest part. A value that is no
    // number (a NaN in the history) has no height: the line joins the points either side of it.
    V2 points[kMaxPoints];
    int kept = 0;
    for (int k = 0; k < n; ++k)
    {
        const float value = k == 0 ? neuron->Value : neuron->History[k - 1];
        if (!G_ASSERT_ONCE(std::isfinite(value), "a graphed value is no number")) continue;
        const V2 point{r.right - k * dx, toY(value)};
        const bool below = G_ASSERT_ONCE(point.y >= r.top, "val >= rct.top");
        const bool above = G_ASSERT_ONCE(point.y <= r.bottom, "val <= rct.bottom");
        if (below && above) points[kept++] = point;
    }
    GUI_SpriteLine::Draw(points, kept, BaseSprite::PackColor(colour.r, colour.g, colour.b, colour.a), width);
}
