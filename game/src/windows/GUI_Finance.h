// The finance window: budget, expenses, income and the debt charts.
#pragma once

// Until the window lands, SetTab only records the tab asked for (the debt's pie segment and
// chart key ask for tab 2, the charts). Main thread only.

class GUI_Finance
{
public:
    static constexpr unsigned long kChartsTab = 2;

    static void SetTab(unsigned long tab);

    static long LastTab; // the tab of the last SetTab, -1 before any
    static int Requests; // SetTab calls so far
};
