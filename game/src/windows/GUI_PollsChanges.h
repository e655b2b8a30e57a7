// The polls' changes tab, also the third tab of the election results: a stand-in until the tab itself
// lands. It records each build, so that the screens that hold it can be tested now.
#pragma once

#include "GUI_WindowBase.h"

class GUI_PollsChanges : public GUI_WindowBase
{
public:
    void Initialise() { ++Initialised; }

    static int Initialised; // builds since start
};
