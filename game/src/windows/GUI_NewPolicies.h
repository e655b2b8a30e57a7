// The new-policies window: a stand-in until the window itself lands. It records each opening, so that the
// screens that open it can be tested now.
#pragma once

class SIM_PolicyGroup;
class GUI_NewPolicies
{
public:
    static void Create();

    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed, null when nothing
    static void SetCurrentGroup(SIM_PolicyGroup* group);
    static SIM_PolicyGroup* PCurrentGroup; // the group last chosen
};
