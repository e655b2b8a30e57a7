// The minister-warning window: a stand-in until the window itself lands. It records each opening, so that the
// screens that open it can be tested now. Main thread only.
#pragma once

class SIM_Minister;

class GUI_MinisterWarning
{
public:
    static void Create(SIM_Minister* minister);

    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed, null when nothing
};
