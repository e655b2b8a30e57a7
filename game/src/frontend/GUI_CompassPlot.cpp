// The square plot of the political compass, shared by the compass window and the polls screen's tab.
#include "GUI_CompassPlot.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_GraphBase.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <cstdio>

namespace
{
constexpr int kLabelsAndButtons = 140; // height of a compass window the plot leaves to the rest
constexpr float kLabelWidth = 600;     // the labels above and below are centred in this width
constexpr float kSideLabelWidth = 290; // the socialist label ends 10 pixels left of the plot

// Text longer than 255 characters is cut to fit the buffer. The share keeps two decimals, so 50 is
// written as 50.00%.
std::string Line(const char* key, float percent)
{
    char text[256];
    std::snprintf(text, sizeof(text), "%s %.2f%%", GTranslation::GetString(key), percent);
    return text;
}
} // namespace

int GUI_CompassPlot::SideFor(int height)
{
    // Integer division drops the remainder, so the side is a whole number of 10-pixel grid cells:
    // a height of 768 leaves 628 and gives 620.
    return (height - kLabelsAndButtons) / kGridSpacing * kGridSpacing;
}

std::string GUI_CompassPlot::SocialismLine(float socialism)
{
    // The distance from 0.5 times 200 is the share of the half axis: 0.75 gives 50% socialism and
    // 0.2 gives 60% capitalism. Exactly 0.5 fails the test and reads as 0% capitalism.
    if (socialism > 0.5f) return Line("COMPASS_SOCIALISM", (socialism - 0.5f) * 200);
    return Line("COMPASS_CAPITALISM", (0.5f - socialism) * 200);
}

std::string GUI_CompassPlot::LiberalismLine(float liberalism)
{
    if (liberalism > 0.5f) return Line("COMPASS_LIBERALISM", (liberalism - 0.5f) * 200);
    return Line("COMPASS_CONSERVATISM", (0.5f - liberalism) * 200);
}

void GUI_CompassPlot::Place(RECT plot)
{
    PlotRect = plot;
    // The centre is a whole pixel, and each axis reaches one pixel to either side of it: edges 100
    // and 720 give 410 and a vertical axis from 409 to 411.
    const int cx = (plot.left + plot.right) / 2, cy = (plot.top + plot.bottom) / 2;
    Centre[0] = static_cast<float>(cx);
    Centre[1] = static_cast<float>(cy);
    HAxisRect = RECT{plot.left, cy - 1, plot.right, cy + 1};
    VAxisRect = RECT{cx - 1, plot.top, cx + 1, plot.bottom};
    // QueueLabels picks the labels by this order: 0 goes left, 1 right, 2 below and 3 above the
    // plot.
    const char* keys[4] = {"COMPASS_SOCIALIST", "COMPASS_CAPITALIST", "COMPASS_LIBERAL",
                           "COMPASS_CONSERVATIVE"};
    for (int i = 0; i < 4; ++i)
        AxisLabels[i] = GTranslation::GetString(keys[i]);
}

float GUI_CompassPlot::X(float socialism) const
{
    // Measured back from the right edge: on a plot from 100 to 720, socialism 0.75 gives 720 - 465
    // = 255, left of the centre.
    return PlotRect.right - Side() * socialism;
}

float GUI_CompassPlot::Y(float liberalism) const
{
    return PlotRect.top + Side() * liberalism;
}

void GUI_CompassPlot::QueueLabels() const
{
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    const float top = static_cast<float>(PlotRect.top), bottom = static_cast<float>(PlotRect.bottom);
    const float left = static_cast<float>(PlotRect.left), right = static_cast<float>(PlotRect.right);
    text->AddQueueString(AxisLabels[3], Centre[0] - kLabelWidth / 2, top - 25, black, kLabelWidth,
                         LibTextEngine::CENTRE);
    text->AddQueueString(AxisLabels[2], Centre[0] - kLabelWidth / 2, bottom + 10, black, kLabelWidth,
                         LibTextEngine::CENTRE);
    // Right-aligned in a box ending 10 pixels short of the plot, so a longer word grows away from
    // the edge.
    text->AddQueueString(AxisLabels[0], left - 300, Centre[1] - 10, black, kSideLabelWidth,
                         LibTextEngine::RIGHT);
    text->AddQueueString(AxisLabels[1], right + 10, Centre[1] - 10, black, 0, LibTextEngine::LEFT);
}

void GUI_CompassPlot::DrawPlot(GUI_GraphBase* grid) const
{
    // The grid goes first so that the axes and the frame are painted over its lines.
    grid->DrawGrid(PlotRect, static_cast<float>(kGridSpacing));
    GEngine* engine = GEngine::GetEngine();
    RECT h = HAxisRect, v = VAxisRect, frame = PlotRect;
    engine->FillRect(&h, kAxisColour);
    engine->FillRect(&v, kAxisColour);
    engine->FrameRect(&frame, kAxisColour);
}
