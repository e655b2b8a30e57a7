// A line graph of one neuron: its current value at the right edge and its history going left, over the grid.
#pragma once

/*
 * The owning screen may widen the range after construction (the voter graphs use -1 to 1);
 * values outside it are drawn at its edges. Each graph plots its own number of points
 * (HistoryLength, 33 until SetNeuron says otherwise). Screens that draw several neurons into
 * one graph call DrawLine directly. The graph does not claim the mouse. Main thread only.
 */

#include "GUI_GraphBase.h"
#include "LibColor.h"

class SIM_Neuron;

class GUI_NeuronGraph : public GUI_GraphBase
{
public:
    static constexpr int kMaxPoints = 33; // the current value and 32 turns of history
    static constexpr float kLineWidth = 3;
    static constexpr float kGridSpacing = 10;

    GUI_NeuronGraph() { BClaimsMouse = false; }

    // count -1 plots every point.
    void SetNeuron(SIM_Neuron* neuron, int count);
    void Draw() override;
    // Draws the first `count` points (-1: all of HistoryLength), newest at the right; the
    // spacing always follows HistoryLength, so fewer points cover only the right-hand part.
    void DrawLine(LibColor colour, RECT r, SIM_Neuron* neuron, float width, int count);
    void DrawLine(LibColor colour, RECT r);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float GetEffectiveHeight(float v) const;

    float Minimum = 0;
    float Maximum = 1;
    SIM_Neuron* PNeuron = nullptr; // not owned
    int HistoryLength = kMaxPoints;
};
