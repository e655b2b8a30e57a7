// The voter-group details window: a stand-in until the window itself lands. It records each opening, so that
// the screens that open it can be tested now.
#pragma once

class SIM_VoterType;
class GUI_VoterDetails
{
public:
    static void Create(SIM_VoterType* group);
    static void Close(unsigned long) {} // nothing is open until the window lands

    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed, null when nothing
};
