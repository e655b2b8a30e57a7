// The polls bar along the bottom of the voter-group column: a stand-in until the bar itself
// lands. It records its makings and draws, so that the column that holds it can be tested now.
#pragma once

#include "GUI_WindowBase.h"

class GUI_PollsBar : public GUI_WindowBase
{
public:
    GUI_PollsBar();
    ~GUI_PollsBar() override;
    void Draw() override;

    static int Made;  // bars made since start
    static int Live;  // bars alive now
    static int Drawn; // draws since start
};
