// The voting-intentions window: a stand-in until the window itself lands. It records each opening, so that
// the screens that open it can be tested now. Main thread only.
#pragma once

class GUI_VotingIntentions
{
public:
    static void Create();

    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed, null when nothing
};
