// The quarterly report shown after a turn without an election and after a load: key indicators,
// this turn's notices and report lines in a grid of two columns, and a quotation.
#pragma once

/*
 * A full-screen window over the country's flag, at most one at a time. The grid is rebuilt
 * (Populate) at construction, after every scroll step and on every Refresh; the quotation
 * and the key indicators stay as built. Every way of closing it passes through one screen
 * transition. Create and Close keep their callers in the simulation (after a turn, after a
 * load) and the election results' Continue. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_KeyIndicators;
class GUI_NextTurnItem;
class GUI_ScrollingWindow;

class GUI_NextTurn : public GUI_WindowBase
{
public:
    static constexpr int kEntryHeight = 125;
    static constexpr int kPanelWidth = 1024;
    static constexpr int kPanelHeight = 760;

    GUI_NextTurn();
    ~GUI_NextTurn() override;

    // Replaces any open report by a new one beneath the full-screen windows already open.
    static void Create();
    static void Close();
    // Lays the open report's grid out again (the notices changed); nothing without one.
    static void Refresh();
    // The Continue button: a transition, then the report goes.
    static void Continue(unsigned long);

    void Populate();
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    // The mouse is over an entry whose own text scrolls.
    bool ScrollEaten();

    static GUI_NextTurn* PTheWindow; // non-null while open

    GUI_ButtonText* PContinue = nullptr; // owned by the button list
    std::string Title;
    std::string Description;
    RECT Panel{0, 0, 0, 0};
    RECT Content{0, 0, 0, 0}; // the panel above the quotation and the button: children are clipped to it
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child; counts rows of two entries
    GUI_KeyIndicators* PIndicators = nullptr;  // a child
    GUI_WindowBackground Frame;
    std::vector<GUI_NextTurnItem*> Entries; // children
    std::string Quotation;                  // empty when the file holds none
};
