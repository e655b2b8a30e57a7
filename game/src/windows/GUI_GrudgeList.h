// The developer list of every grudge: its name, target, value and decay.
#pragma once

/*
 * The rows copy what they show when the list is built, so the list never reads a grudge
 * again; open it anew to see later values. A dialog, closed with the game screen's other
 * dialogs. Main thread only.
 */

#include "GUI_DebugList.h"
#include "GUI_WindowBase.h"

#include <string>

class SIM_Grudge;

class GUI_Grudge : public GUI_WindowBase
{
public:
    explicit GUI_Grudge(SIM_Grudge* grudge);

    void Draw() override;

    std::string Name, Target, Decay, Value; // copied when built
};

// The rows in the grudge manager's order.
class GUI_GrudgeList : public GUI_DebugList<GUI_Grudge>
{
public:
    GUI_GrudgeList();
    ~GUI_GrudgeList() override;

    static void Create();
    static void Close(unsigned long);
    void Populate();

    static GUI_GrudgeList* PTheWindow;
};
