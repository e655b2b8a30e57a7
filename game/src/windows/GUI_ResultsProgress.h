// The count tab of the election results: three bars on a grid, and the count itself, frame by frame.
#pragma once

/*
 * Initialise resets the election tally; StartCount starts the count timer. From then each
 * Draw counts the share of the electorate that the timer's total since the start allows
 * (all of it after kCountMs), voter by voter in the voter manager's order, so a slow frame
 * casts more votes at once and the count still ends on time; the votes come from the
 * simulation's random table, so the outcome does not depend on frame timing. The frame
 * that casts the last vote only draws; the next one lets every voter group compute its
 * figures and tells the open election screen (FinishCount). Main thread only.
 */

#include "CTexturedSprite.h"
#include "GEngine.h"
#include "GTimer.h"
#include "GUI_GraphBase.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ResultsProgress : public GUI_WindowBase
{
public:
    static constexpr double kCountMs = 8000; // the whole electorate is counted in this time
    static constexpr int kGridSpacing = 10;

    GUI_ResultsProgress() = default;
    ~GUI_ResultsProgress() override = default;

    // Lays out the grid and the bars from the placed rectangle and resets the tally.
    void Initialise();
    void StartCount();
    void Draw() override;
    void LayOutGrid();
    void DrawGrid();

    // The count's progress, 0..1, from the timer's total.
    float Progress() const;
    // "25,000,000" for votes x population, with " (40%)" unless counting.
    static std::string ValueText(int votes, float population, float share, bool counting);

    RECT Grid{0, 0, 0, 0};
    // The grid's lines as the graphs draw them (GUI_GraphBase::DrawGrid), laid out once and
    // drawn in one call: a line at a time is most of a count frame's cost.
    std::vector<_D3DTLVERTEX> GridLines;
    GTimer CountTimer; // stands still until StartCount
    std::string PlayerLabel, OppositionLabel, AbsentLabel;
    std::string PlayerValue, OppositionValue, AbsentValue;
    CTexturedSprite PlayerBar, OppositionBar, AbsentBar;
    bool BCounting = false; // from StartCount to the frame that finishes the count
};
