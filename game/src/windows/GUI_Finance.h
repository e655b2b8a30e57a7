// The finance window: a stand-in until the window itself lands. It records each opening and each
// tab asked for, so that the screens and widgets that open it can be tested now. Main thread only.
#pragma once

class GUI_Finance
{
public:
    static constexpr int kChartsTab = 2; // the debt's pie segment and chart key ask for the charts

    static void Create();
    static void SetTab(int tab);

    static int Opened;           // openings since start
    static const void* PSubject; // what the last opening showed, null when nothing
    static int Tab;              // the tab last chosen
    static int TabRequests;      // SetTab calls since start
};
