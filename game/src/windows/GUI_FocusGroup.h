// A focus group: a crowd of voters drawn at random from one voter group, the chosen one's facts and the pull
// of each of its groups on it. Clicking a figure chooses that voter.
#pragma once

/*
 * The voter details' focus-group tab holds one for its group (one row of figures); the
 * polls' focus-group tab one for the whole electorate. The owner places the panel, adds it
 * as a child, then calls Initialise, which draws the sample. The draws come from the
 * interface random table, so looking at voters never changes the game's course. The panel
 * points into the simulation and goes with its window before the voters do. Main thread only.
 */

#include "GUI_WindowBase.h"

class GUI_FocusGroupData;
class GUI_FocusGroupGraph;
class GUI_FocusGroupPeople;
class SIM_Voter;
class SIM_VoterType;

class GUI_FocusGroup : public GUI_WindowBase
{
public:
    static constexpr int kRowHeight = 100; // the crowd's share of the panel per row of figures
    static constexpr int kDataTop = 40, kDataBottom = 140; // the facts, below the panel's top
    static constexpr int kGap = 10;                        // between the facts, the graph and the crowd

    // The graph's height in a panel that tall over that many rows of figures: what the facts
    // above it and the crowd below it leave, each with its gap.
    static constexpr int GraphHeight(int panelHeight, int rows)
    {
        return panelHeight - rows * kRowHeight - (kDataBottom + kGap);
    }

    explicit GUI_FocusGroup(SIM_VoterType* type);
    ~GUI_FocusGroup() override = default;

    void Initialise(int rows);
    // The voter's facts and pulls are shown; the crowd marks it black.
    void SetCurrentVoter(SIM_Voter* voter);
    void Draw() override;

    SIM_VoterType* PVoterType = nullptr; // not owned
    SIM_Voter* PCurrentVoter = nullptr;  // null until laid out, and for an empty group
    GUI_FocusGroupData* PData = nullptr; // children
    GUI_FocusGroupGraph* PGraph = nullptr;
    GUI_FocusGroupPeople* PPeople = nullptr;
};
