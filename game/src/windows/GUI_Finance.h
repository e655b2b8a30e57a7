// The finance window: the spending, income and history-chart tabs over the shared backdrop.
#pragma once

/*
 * One open at a time (PTheWindow). Full-screen but not modal: while it is open the window
 * manager gives it every click, and Escape deletes it as the last full-screen window. All
 * three tabs are built and filled when it opens; SetTab only changes which one is shown and
 * replays the pie's growth of the two pie tabs. Refresh refills them after a policy changed
 * under the open window. SetTab with no window open does nothing, so the map, the report
 * and the pie's debt segment may call it after Create or on their own. Main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_ExpensesTab;
class GUI_FinanceChart;
class GUI_IconButton;
class GUI_IncomeTab;

class GUI_Finance : public GUI_WindowBase
{
public:
    static constexpr int kExpensesTab = 0;
    static constexpr int kIncomeTab = 1;
    static constexpr int kChartsTab = 2;
    static constexpr int kWideScreen = 1600; // from this width the panel is 1500 wide
    static constexpr int kPanelHeight = 740;
    static constexpr int kTabTop = 50; // the tabs' content below the panel's top

    // Deletes an open window, starts a transition and opens a new one on the spending tab.
    static void Create();
    // The close icon's callback: deletes the open window.
    static void Close(unsigned long);
    // Shows tab 0 (spending), 1 (income) or 2 (charts); the tab buttons' callback.
    static void SetTab(unsigned long tab);

    GUI_Finance();
    ~GUI_Finance() override;

    // Refills the pies, their keys and the chart's lines; the chart's figures stay.
    void Refresh();
    void Draw() override;

    RECT PanelRect{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr; // owned through the button list
    GUI_ButtonText* PTabButtons[3] = {};    // owned through the button list
    GUI_ExpensesTab* PExpenses = nullptr;   // a child
    GUI_IncomeTab* PIncome = nullptr;       // a child
    GUI_FinanceChart* PChart = nullptr;     // a child
    unsigned int CurrentTab = kExpensesTab;
    GUI_WindowBackground Background;
    bool BWide = false; // the screen is at least kWideScreen wide: the pie tabs lay out wide

    static GUI_Finance* PTheWindow;
};
