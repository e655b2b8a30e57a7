// The panel of six headline statistics shown by the turn report and the start-of-game dialog.
#pragma once

/*
 * Each indicator shows a statistic's picture on a blue disc, its name, a value bar and,
 * when the value moved by more than 0.03 since the last turn, a green or red arrow; a click
 * plays the click sound and opens the statistic's details through PShowDetails, which the
 * application installs at start-up (the details window is one of the game's windows, above
 * the start screen that shows the panel; without the hook the click only sounds). The values
 * are read once, when the indicator is made: the report and the start dialog build a new
 * panel each time they open. The caller places the panel (SetPosition) and then calls
 * Initialise. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_ValueBar;
class SIM_SimValue;

class GUI_KeyIndicator : public GUI_WindowBase
{
public:
    static constexpr float kArrowThreshold = 0.03f; // a smaller move shows no arrow
    static constexpr int kHeight = 64;
    // Opens a statistic's details; null opens nothing.
    static inline void (*PShowDetails)(SIM_SimValue* value) = nullptr;

    explicit GUI_KeyIndicator(SIM_SimValue* value);
    ~GUI_KeyIndicator() override = default;

    // Places the sprites, the bar and the arrow inside the indicator's rectangle.
    void Initialise();
    void Draw() override;
    void ProcessInput() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    CTexturedSprite ArrowSprite;
    bool BArrowShown = false;
    bool BArrowRising = false;
    CTexturedSprite DiscSprite;
    CTexturedSprite PictureSprite;
    CTexturedSprite RingSprite;
    GUI_ValueBar* PBar = nullptr; // a child
    SIM_SimValue* PValue;         // not owned
};

class GUI_KeyIndicators : public GUI_WindowBase
{
public:
    // The statistics shown, in reading order, three to a row.
    static constexpr const char* kNames[6] = {"GDP",          "Health",    "Education",
                                              "Unemployment", "CrimeRate", "PovertyRate"};
    static constexpr int kRowStep = 84;

    GUI_KeyIndicators() = default;
    ~GUI_KeyIndicators() override = default;

    // Makes and lays out the six indicators in the panel's present rectangle. A statistic
    // missing from the data leaves a gap.
    void Initialise();
    void Draw() override;
};
