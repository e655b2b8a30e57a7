// A line graph of one neuron: its current value at the right edge and its history going left, over the grid.
#include "GUI_NeuronGraph.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GUI_SpriteLine.h"
#include "SIM_Neuron.h"

#include <algorithm>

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
    GAssert(HistoryLength > 0, __FILE__, __LINE__, "HistoryLength > 0");
    if (HistoryLength <= 0 || !neuron) return;
    const int length = std::min(HistoryLength, kMaxPoints);
    const int n = (count != -1 && count < length) ? std::max(count, 0) : length;
    const float h = static_cast<float>(r.bottom - r.top);
    auto toY = [&](float v) { return r.bottom - std::clamp(GetEffectiveHeight(v), 0.0f, 1.0f) * h; };

    V2 points[kMaxPoints];
    points[0] = {static_cast<float>(r.right), toY(neuron->Value)};
    const float dx = length >= 2 ? static_cast<float>(r.right - r.left) / (length - 1) : 0.0f;
    for (int k = 1; k < length; ++k)
        points[k] = {r.right - k * dx, toY(neuron->History[k - 1])};
    for (int k = 0; k < length; ++k)
    {
        GAssert(points[k].y >= r.top, __FILE__, __LINE__, "val >= rct.top");
        GAssert(points[k].y <= r.bottom, __FILE__, __LINE__, "val <= rct.bottom");
    }
    GUI_SpriteLine::Draw(points, n, BaseSprite::PackColor(colour.r, colour.g, colour.b, colour.a), width);
}
