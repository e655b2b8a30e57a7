// A thick poly-line drawn with sprites: a dot on every point, then a bar between each pair of neighbours.
#pragma once

// Both are cells of "ui_atlas1.dds" tinted in the line's colour; the graphs of the neuron,
// poll and finance screens draw their lines with it. Main thread only, while drawing.

#include "GUtils.h"

class GUI_SpriteLine
{
public:
    GUI_SpriteLine() = delete;

    // colour is packed, red in the low byte; width is the bar's thickness in pixels (the
    // dots are four times as wide).
    static void Draw(V2* points, int count, unsigned long colour, float width);
};
