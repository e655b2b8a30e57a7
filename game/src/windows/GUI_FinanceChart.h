// The finance window's history tab: seven national figures over the last 20 quarters on a
// 10-pixel grid, their colour key on the right and the present figures above.
#pragma once

/*
 * Lines (each a fraction of the graph's height, clamped to 0..1): debt, reserves, yearly
 * income and yearly spending on one money scale (SIM_FinanceManager::Scale), the world
 * economy, the interest rate against 1.2 x "INTEREST_RATE_MAX", and the statistic "GDP".
 * Points are kept oldest first: point 19 is the newest quarter, on the right edge. Quarters
 * before the game began (the back-projected history) are drawn faded. A missing "GDP", or
 * a missing or zero "INTEREST_RATE_MAX", leaves that line (and its key) out, reported once;
 * the rest is drawn. Under each quarter stands a change marker (GUI_TimelineCollection,
 * a child) of that turn's changes, whatever they concern; quarters before the game show
 * none. The figure block and the markers are made once, at Initialise; Refresh rebuilds only
 * the lines. Main thread only.
 */

#include "BaseSprite.h"
#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"
#include "GUtils.h"

#include <string>
#include <vector>

class GUI_TimelineCollection;

class GUI_FinanceChart : public GUI_WindowBase
{
public:
    enum LINES
    {
        LINE_DEBT = 0,
        LINE_RESERVES,
        LINE_INCOME,
        LINE_EXPENDITURE,
        LINE_GLOBALECONOMY,
        LINE_INTEREST_RATE,
        LINE_GDP,
        NUM_LINES
    };
    static constexpr int kPoints = 20;
    static constexpr int kFigures = 7; // label and value pairs
    static constexpr int kMarkerHalf = 28;  // a marker's half side
    static constexpr int kMarkerBelow = 20; // its centre below the graph

    struct Line
    {
        unsigned long Colour; // packed, red in the low byte
        V2 Points[kPoints];   // oldest first
        bool BShown = true;   // false while its figure is missing
    };

    GUI_FinanceChart();

    // After the rectangle is set: the graph area, the lines and the figure block.
    void Initialise();
    void Populate();
    void Refresh() { Populate(); }
    void BuildLineData(LINES line);
    // One change marker under each quarter, newest at the right edge.
    void InitPopups();
    void Draw() override;
    void DrawGrid();
    void DrawLines();
    void DrawKeys();
    void DrawKey(const std::string& name, unsigned long colour, float y);

    RECT GraphRect{0, 0, 0, 0};
    std::string LineNames[NUM_LINES];
    CTexturedSprite KeyFrame; // "chartkey.dds", 36 x 36
    BaseSprite KeySwatch;     // untextured, 32 x 32
    Line Lines[NUM_LINES];
    std::string Labels[kFigures];
    std::string Values[kFigures];
    bool BFirstDraw = true;
    std::vector<GUI_TimelineCollection*> Markers; // children, newest first

private:
    // The value line i plots for history entry i (0 newest); false when it cannot be drawn.
    bool Value(LINES line, int i, float& value);
    void BuildFigures();
};
