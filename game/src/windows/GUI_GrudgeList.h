// The developer list of every grudge: its name, target, value and decay.
#pragma once

/*
 * The rows copy what they show when the list is built, so the list never reads a grudge
 * again; open it anew to see later values. A dialog, closed with the game screen's other
 * dialogs. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_CloseButton;
class GUI_ScrollingWindow;
class SIM_Grudge;

class GUI_Grudge : public GUI_WindowBase
{
public:
    explicit GUI_Grudge(SIM_Grudge* grudge);

    void Draw() override;

    std::string Name, Target, Decay, Value; // copied when built
};

class GUI_GrudgeList : public GUI_WindowBase
{
public:
    static constexpr int kRowHeight = 55;

    GUI_GrudgeList();
    ~GUI_GrudgeList() override;

    static void Create();
    static void Close(unsigned long);
    void Populate();
    // Places the rows from the scroll position down, as many as fit.
    void ArrangeIcons();

    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    bool IsDialog() override { return true; }

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    GUI_WindowBackground Frame;
    std::vector<GUI_Grudge*> Rows;    // owned, in the grudge manager's order
    std::vector<GUI_Grudge*> Visible; // the placed ones
    GUI_CloseButton* PClose = nullptr;

    static GUI_GrudgeList* PTheWindow;
};
