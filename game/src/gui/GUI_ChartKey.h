// A key row of a pie chart: the segment's colour and label, its amount and share, and a bar of the share that
// grows in while the texts type themselves in.
#pragma once

// The finance window's expenses and income tabs list one per segment. A click opens what the
// segment's neuron stands for (as a click on the segment does). A key without a segment draws
// nothing and takes no click. Main thread only.

#include "BaseSprite.h"
#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUI_ButtonBase.h"

#include <list>
#include <string>

class GUI_PieSegment;

class GUI_ChartKey : public GUI_ButtonBase
{
public:
    static constexpr float kIconSize = 22;
    static constexpr float kBoxSize = 20;
    static constexpr float kGrowMs = 500; // the bar reaches its length
    static constexpr float kTypeMs = 30;  // one more character of text appears

    // amount 0 shows no value text; share 0 no bar.
    GUI_ChartKey(GUI_PieSegment* segment, float amount, float share);

    void Initialise();
    void ReAnimate();
    // The colour boxes, then the icons, of the visible keys with a segment, each kind in one draw
    // (the keys' own rows stay out of that region); the keys then leave them out of their Draw.
    static void DrawSwatches(const std::list<GUI_ChartKey*>& keys);
    void Draw() override;
    void Click() override;
    bool CheckClick(float x, float y) override;

    GUI_PieSegment* PSegment;   // not owned
    CTexturedSprite IconSprite; // "chartkey.dds"
    BaseSprite ColourBox;
    std::string ValueText;
    std::string Label;
    float BarShare;
    RECT RowRect{0, 0, 0, 0};
    GTimer AnimTimer;
    bool BSwatchDrawn = false; // the colour box and icon came with DrawSwatches this frame

private:
    float IconRight() const;
};
