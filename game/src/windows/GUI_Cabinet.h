// The cabinet screen: a stand-in until the window itself lands. It records each opening, so that the
// screens that open it can be tested now. Main thread only.
#pragma once

class GUI_Cabinet
{
public:
    static void Create();
    // The button action form of Create, for messages that offer the cabinet.
    static void StaticCreate(unsigned long arg);

    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed, null when nothing
};
