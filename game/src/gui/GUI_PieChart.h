// An animated pie chart: segments that grow in at slightly different rates, show tooltips and open the
// details window of what they stand for.
#pragma once

/*
 * Segments follow each other clockwise from the top, in the order added; each span is 360
 * degrees times its share. Only a segment wider than 2 degrees has a tooltip, and only such a
 * segment is highlighted or clicked. The hit test reads the input object's mouse, not the
 * click's arguments. A click on a segment linked to a situation or a policy opens its
 * details, on the debt the finance window's charts; a click on any other linked segment is
 * consumed without opening anything. The chart owns its segments, each segment its tooltip.
 * Used by the finance window (expenses and income), with chart keys (GUI_ChartKey) listing
 * the rows. Main thread only.
 */

#include "CLoadedTexture.h"
#include "GTimer.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>
#include <vector>

class GUI_Tooltip;
class SIM_Neuron;

class GUI_PieSegment
{
public:
    static constexpr float kMinTooltipSpan = 2; // degrees; narrower segments are not hit

    GUI_PieSegment();
    virtual ~GUI_PieSegment();
    GUI_PieSegment(const GUI_PieSegment&) = delete;
    GUI_PieSegment& operator=(const GUI_PieSegment&) = delete;

    // Angles in degrees, 0 up, clockwise.
    void Init(float start, float end, const char* label, const char* tooltip, SIM_Neuron* neuron,
              float share);
    void DrawTooltip();
    void DrawKey(float x, float y);
    void DrawLabel(float x, float y);

    float Share = 0; // of the circle
    float StartAngle = 0;
    float EndAngle = 0;
    LibColor Colour{255, 255, 255, 255};
    void* Id = nullptr; // the caller's, unused by the chart
    std::string Label;
    float TooltipX = 0, TooltipY = 0; // the fan's centre of mass, each draw
    float Span = 0;                   // EndAngle - StartAngle
    GUI_Tooltip* PTooltip = nullptr;  // owned; only when the span exceeds kMinTooltipSpan
    SIM_Neuron* PNeuron = nullptr;    // not owned, may be null
    bool BHighlighted = false;
    GTimer GrowTimer; // its multiplier varies the rate segments grow in
};

class GUI_PieChart : public GUI_WindowBase
{
public:
    static constexpr int kPaletteSize = 60;
    static constexpr int kFanVertices = 128;
    static constexpr float kDegreesPerTriangle = 5;
    static constexpr float kGrowMs = 500;
    static constexpr float kRestingScale = 0.95f; // a segment not under the mouse is drawn smaller

    GUI_PieChart();
    ~GUI_PieChart() override;

    // The centre.
    void SetPosition(float x, float y);
    using GUI_WindowBase::SetPosition;
    void SetRadius(float r) { Radius = r; }
    GUI_PieSegment* AddSegment(void* id, float share, const char* label, const char* tooltip,
                               SIM_Neuron* neuron);
    // A segment that completes the circle, its tooltip the label.
    GUI_PieSegment* AddFiller(const char* label);
    // Deletes every segment; the next one starts at the top again.
    void Clear();
    // Every segment grows in again from the next draw.
    void ReAnimate();

    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    void ProcessInput() override;

    // The segment under the mouse, the last in list order when several are; null when none.
    GUI_PieSegment* HitSegment();
    // Opens what the neuron stands for, through the window hooks (GUI_WindowHooks): a
    // situation's or a policy's details, the finance window's charts for the debt; false for
    // anything else.
    static bool OpenNeuronDetails(SIM_Neuron* neuron);

    std::vector<GUI_PieSegment*> Segments; // owned, in the order added
    float Radius = 0;
    float CentreX = 0, CentreY = 0;
    float RunningAngle = 0; // where the next segment starts
    LibColor Palette[kPaletteSize];
    SmartTexture PieTexture; // "money_pie.dds"

private:
    LibColor NextColour() const;
    bool IsHit(const GUI_PieSegment& segment) const;
    // Fills the scratch fan for the segment at radius r; the vertex count, 0 for nothing.
    int BuildFan(const GUI_PieSegment& segment, float r, unsigned long colour);
    void DrawSegment(GUI_PieSegment& segment);
    void DrawHighlighted(GUI_PieSegment& segment);

    _D3DTLVERTEX Fan[kFanVertices];
};
