// Tab 0 of the polls window: every voter group's happiness over the last ten turns as a line
// graph, a row per group beside it (happiest first) and the player's changes of each plotted
// turn as markers under the graph.
#pragma once

/*
 * Which lines are shown lives in the options ("POLLTOGGLE_<group name>" = 1 or 0 in config.txt):
 * a missing key counts as shown and the keys added on an opening are saved once; each flip of
 * a swatch saves at once. The rows, their order and the markers are made when the polls open;
 * the lines are drawn from the live histories each frame. While few turns are played the line's
 * older points (the history invented at set-up) are faint. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_NeuronGraph;
class GUI_PollsVoterType;
class GUI_TimelineCollection;
class SIM_VoterType;

class GUI_PollsVoterTypes : public GUI_WindowBase
{
public:
    static constexpr int kPoints = 10;         // turns plotted, the current one at the right
    static constexpr int kFaintUntilTurn = 32; // the faint under-line is drawn while turns <= this
    static constexpr const char* kTogglePrefix = "POLLTOGGLE_";

    struct Toggle
    {
        SIM_VoterType* PType = nullptr;
        bool BShown = true;
        float LineWidth = 0; // of the line's last draw, 0 when not drawn
    };

    GUI_PollsVoterTypes();
    ~GUI_PollsVoterTypes() override;

    // After the owner set the rectangle: the graph area, the toggles, the rows and the markers.
    void Initialise();
    void InitToggles();
    void InitVoterButtons();
    void InitPopups();
    bool GetToggle(SIM_VoterType* type);
    // Stores the flag and saves it to the options file; nothing for an unknown type.
    void SetToggle(SIM_VoterType* type, bool shown);
    GUI_PollsVoterType* GetByType(SIM_VoterType* type);
    void UpdateMouseover();
    void DrawKeyLine(SIM_VoterType* type);
    void Draw() override;
    // How many of the newest points are drawn in full colour after that many turns.
    static int FullColourPoints(int turn);

    GUI_NeuronGraph* PGraph = nullptr; // owned; drawn through, not a child
    RECT GraphArea{0, 0, 0, 0};
    std::string Title, KeyHeading;
    std::vector<Toggle> Toggles;                  // the voter manager's order
    std::vector<GUI_PollsVoterType*> Rows;        // display order; children
    std::vector<GUI_TimelineCollection*> Markers; // children; [k] is k turns back
    GUI_PollsVoterType* PLastHovered = nullptr;
    GUI_PollsVoterType* PHovered = nullptr;

    static GUI_PollsVoterTypes* PTheWindow;
};

// Descending by the group's happiness.
bool SortPollsVoterTypes(GUI_PollsVoterType* a, GUI_PollsVoterType* b);
