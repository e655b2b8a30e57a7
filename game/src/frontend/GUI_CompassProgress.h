// The compass tab of the polls screen: where the government of the game in play stood at every turn.
#pragma once

/*
 * The polls screen builds the tab, places it and calls Initialise when it opens: the plot is
 * a square of the tab's height less 140 pixels (in tens), centred 10 pixels below the tab's
 * middle, with one 32 x 32 turn marker per entry of the track (SIM_GetCompassProgress()) as
 * it was then; the tab does not follow later turns. Turn markers never claim the mouse, so
 * the tab's own window keeps its input. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_CompassPlot.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_GraphBase;
class GUI_Tooltip;

// One turn of the track: a blue disc labelled with the turn, its tooltip the quarter and
// the two leanings.
class GUI_CompassTurn : public GUI_WindowBase
{
public:
    static constexpr float kSide = 32;

    GUI_CompassTurn(int turn, float socialism, float liberalism);
    ~GUI_CompassTurn() override;

    void ProcessInput() override;
    void Draw() override;

    CTexturedSprite IconSprite;
    GUI_Tooltip* PTooltip = nullptr; // owned
    std::string Label;               // the turn
};

class GUI_CompassProgress : public GUI_WindowBase
{
public:
    GUI_CompassProgress();
    ~GUI_CompassProgress() override = default;

    // Once placed: the plot, then the markers.
    void Initialise();
    void Populate();
    void Draw() override;

    GUI_CompassPlot Plot;
    GUI_GraphBase* PGrid = nullptr; // a child without a rectangle, drawing the plot's grid
};
