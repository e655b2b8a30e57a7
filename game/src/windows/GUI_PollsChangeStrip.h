// One tile of the changes tab: a statistic's icon and name, an arrow up or down and the change in
// percentage points since the game began, green when good, red when bad, dark grey when neutral;
// a two-headed arrow without a number when it has hardly moved. A click opens the statistic.
#pragma once

/*
 * The change, the arrow and the colours are fixed when the tile is built. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>

class SIM_SimValue;

class GUI_PollsChangeStrip : public GUI_WindowBase
{
public:
    static constexpr float kUnchanged = 0.01f; // a move this small or smaller counts as none

    // What a move from `start` to `now` shows for a statistic of that direction.
    struct Change
    {
        std::string Arrow;  // "arrow_white.dds" or "arrow_both.dds"
        float Rotation = 0; // 180 for a fall
        std::string Text;   // "+1.01%", "-2.50%" or empty
        LibColor Colour{255, 255, 255, 255};
    };
    static Change Describe(float start, float now, int direction);

    // The start value is read by the statistic's name; the float is not used.
    GUI_PollsChangeStrip(SIM_SimValue* value, float);
    // After the tile is placed: the sprites' sizes and places and the cropped name.
    void Initialise();
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    void ProcessInput() override;

    CTexturedSprite Icon, Arrow, IconBase;
    Change Shown;
    std::string Label;
    SIM_SimValue* PValue = nullptr; // not owned
    RECT Inner{0, 0, 0, 0};
};
