// The change markers under one turn of a history graph: a pile of round markers, one per change
// of that turn, which fans out upwards while the mouse is over it.
#pragma once

/*
 * A graph builds one collection per turn column, sets its rectangle (a square below the
 * column) and calls Initialise with the turn and the neuron the graph shows (null: every
 * change of the turn). The markers come from the change log as it is at that moment; an
 * attack never gets one, nor does a change whose policy, minister, event, dilemma or
 * situation no longer exists (a save made under a mod now disabled). The pile unfolds over
 * 250 ms when the mouse enters and folds back 250 ms after it leaves; a fold in progress
 * runs to its end first. Each marker's tooltip names its object; a minister's marker shows
 * the minister's composed portrait, composing it first when it is not cached (on the main
 * thread with the renderer held, as the loop holds it while windows are built).
 */

#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_Tooltip;
class SIM_Neuron;
struct SIM_ChangeEvent;

class GUI_TimelinePopup : public GUI_WindowBase
{
public:
    explicit GUI_TimelinePopup(const SIM_ChangeEvent* record);
    ~GUI_TimelinePopup() override;

    // False when the record's object no longer exists: such a record gets no marker.
    static bool ObjectExists(const SIM_ChangeEvent* record);

    void Draw() override;
    void ProcessInput() override;

    GUI_Tooltip* PTooltip = nullptr; // owned; null without a text
    CTexturedSprite Disc;
    CTexturedSprite Icon;
    std::string Text; // what the tooltip says
};

class GUI_TimelineCollection : public GUI_WindowBase
{
public:
    enum STATE
    {
        COLLAPSED = 0,
        COLLAPSING = 1,
        EXPANDED = 2,
        EXPANDING = 3
    };
    static constexpr int kSize = 40; // the square under a details graph's column
    static constexpr float kFoldMs = 250;
    static constexpr float kCollapsedSpacing = 4;

    GUI_TimelineCollection();
    ~GUI_TimelineCollection() override;

    // The caller sets the rectangle first; then the markers of the turn that name the neuron
    // (every change of the turn without one) are made and laid out.
    void Initialise(int turn, SIM_Neuron* neuron);
    // Appends a marker for a record of a kind that gets one, without any other test.
    void AddEvent(const SIM_ChangeEvent* record);
    // Every kind of change but an attack gets a marker.
    static bool ValidEvent(const SIM_ChangeEvent* record);
    // Advances the fold and places the markers; the rectangle then covers the whole pile.
    void UpdateDisplay();
    // The distance between two markers now.
    float Spacing() const { return CurrentSpacing; }
    void Draw() override;

    std::vector<GUI_TimelinePopup*> Markers; // change-log order; children
    int State = COLLAPSED;
    GTimer Timer;
    RECT Home{0, 0, 0, 0}; // the first marker's place
    float CurrentSpacing = kCollapsedSpacing;
    int Turn = 0;                  // as given to Initialise
    SIM_Neuron* PNeuron = nullptr; // as given to Initialise; not owned
};
