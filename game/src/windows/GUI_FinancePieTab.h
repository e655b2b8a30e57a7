// What the finance window's spending and income tabs share: a pie of radius 256 with one chart
// key per segment, laid out beside it in one or two columns.
#pragma once

/*
 * A tab gathers its items (a neuron, a name and an amount each), sorts them largest first
 * with a stable sort on "greater than", so equal amounts keep the order in which they were
 * gathered, and gives the first ones a segment each while room for their keys lasts: the
 * key limit is RowsPerColumn, doubled on a wide screen, and one key is kept for the filler.
 * An item whose share is not above 0 gets no segment; a total of 0 gives none at all and no
 * division. The keys' bars are scaled so that the largest share has a full bar.
 * The keys are the tab's buttons (owned by its button list) and listed in Keys as well; the
 * pie is a child. A click on a segment or key is the toolkit's: it opens what the segment's
 * neuron stands for. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <list>
#include <string>
#include <vector>

class GUI_ChartKey;
class GUI_PieChart;
class GUI_PieSegment;
class SIM_Neuron;

class GUI_FinancePieTab : public GUI_WindowBase
{
public:
    static constexpr float kRadius = 256;
    static constexpr int kRowHeight = 24; // a key is 22 high, 2 apart
    static constexpr int kPieMargin = 30;

    struct Item
    {
        SIM_Neuron* PNeuron; // null for borrowing
        std::string Name;
        float Amount; // millions per quarter
    };

    explicit GUI_FinancePieTab(const char* tutorial);
    ~GUI_FinancePieTab() override;

    // After the rectangle is set: the pie's centre and radius, the rows of one key column.
    void Initialise();
    virtual void Populate() = 0;
    void Refresh() { Populate(); }
    // The pie and the keys' bars grow again.
    void Activate();
    void Draw() override;

    // The keys' limit: RowsPerColumn, twice that on a wide finance window.
    int KeyLimit() const;
    // Orders the items largest first, equal amounts in their gathering order.
    static void SortItems(std::vector<Item>& items);
    // Places the pie and every key (one column, or two around a centred pie on a wide window).
    void PositionChartKeys();
    // The mouse-over sound, once per key entered.
    void UpdateMouseover();

    GUI_PieChart* PPie = nullptr;   // a child
    std::list<GUI_ChartKey*> Keys; // owned through the button list
    std::vector<Item> Items;        // sorted
    GUI_ChartKey* PLastHovered = nullptr;
    float LargestBar = 0;
    int RowsPerColumn = 0;
    bool BFirstDraw = true;
    std::string TutorialName;

protected:
    // Empties the pie and deletes every key.
    void ClearPie();
    GUI_ChartKey* AddChartKey(GUI_PieSegment* segment, float amount, float share);
    // Divides every key's bar by the largest; nothing when no key has a share.
    void RescaleChartKeys();
    // The money text of an amount in the current mission's currency; empty with no mission.
    static std::string Money(float amount);
    bool Wide() const;
};
