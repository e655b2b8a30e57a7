// A small horizontal bar coloured red, yellow or green by its value, drawn from the interface atlas.
#pragma once

/*
 * Six pieces: the background's caps and middle, then the fill's. The fill is never shorter
 * than its two 8-pixel caps, so an empty bar still shows 16 pixels. SetPercentage lays the
 * pieces out and picks the colour band, so call it after every change of the rectangle;
 * ForceColors and SetBrightness must follow it, as it resets the colours and alphas. Drawn
 * with point filtering on whole pixels so the caps stay crisp. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

class GUI_ValueBar : public GUI_WindowBase
{
public:
    static constexpr float kCapWidth = 8;
    static constexpr float kHeight = 16;
    static constexpr float kLowBand = 0.33f;  // below: red
    static constexpr float kHighBand = 0.66f; // below: yellow; from here on green

    GUI_ValueBar();

    // Clamped to 0..1; inverted judges 1 - value (a high value is bad).
    void SetPercentage(float value, bool inverted);
    void ForceColors(LibColor top, LibColor bottom);
    void SetBrightness(float brightness);
    void Draw() override;

    float Value = 0;
    LibColor FillTop{255, 255, 255, 255};
    LibColor FillBottom{255, 255, 255, 255};
    LibColor BackgroundColour{255, 255, 255, 255};
    CTexturedSprite BackLeft, BackMiddle, BackRight;
    CTexturedSprite FillLeft, FillMiddle, FillRight;

private:
    void ApplyFillColours();
};
