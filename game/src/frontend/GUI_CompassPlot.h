// The square plot of the political compass, shared by the compass window and the polls screen's tab.
#pragma once

/*
 * A position is a pair of values from 0 to 1, socialism and liberalism. Socialism runs to the
 * left (a fully socialist government sits on the left edge) and liberalism downwards (fully
 * liberal on the bottom edge): x = plot right - side x socialism, y = plot top + side x
 * liberalism. So "COMPASS_CONSERVATIVE" is written above the plot and "COMPASS_LIBERAL"
 * below it. Main thread only.
 */

#include "GUtils.h"

#include <string>

class GUI_GraphBase;

class GUI_CompassPlot
{
public:
    static constexpr int kGridSpacing = 10;
    static constexpr unsigned int kAxisColour = 0xFF424242; // (66, 66, 66), opaque

    // The side of a plot in a window of that height: what is left after 140 pixels of
    // labels and buttons, in whole tens.
    static int SideFor(int height);
    // The marker's tooltip lines for a position: which way each axis leans and how far,
    // as a percentage of the half axis. The centre counts as capitalist and conservative.
    static std::string SocialismLine(float socialism);
    static std::string LiberalismLine(float liberalism);

    // Sets the plot and its axes through the centre; reads the axis labels.
    void Place(RECT plot);
    float X(float socialism) const;
    float Y(float liberalism) const;
    int Side() const { return PlotRect.right - PlotRect.left; }
    // Queues the four axis labels in the current font; the caller flushes the queue.
    void QueueLabels() const;
    // The grid, the two axes and the frame.
    void DrawPlot(GUI_GraphBase* grid) const;

    RECT PlotRect{0, 0, 0, 0};
    float Centre[2] = {0, 0}; // x then y, each the whole-pixel mean of the plot's two edges
    RECT HAxisRect{0, 0, 0, 0};
    RECT VAxisRect{0, 0, 0, 0};
    // Socialist, capitalist, liberal, conservative, translated.
    std::string AxisLabels[4];
};
