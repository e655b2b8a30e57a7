// The finance window: the spending, income and history-chart tabs over the shared backdrop.
#include "GUI_Finance.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_CoverScreen.h"
#include "GUI_ExpensesTab.h"
#include "GUI_FinanceChart.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_IncomeTab.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "app_game.h"

// Links the static callbacks to the window that is open. The constructor registers the object
// here, builds the tabs and buttons and leaves the spending tab showing; the destructor takes the
// registration back. Switching tabs changes only visibility and selection, so a tab's content
// lives as long as the window.
GUI_Finance* GUI_Finance::PTheWindow = nullptr;

void GUI_Finance::Create()
{
    delete PTheWindow;
    PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
    // The result can be dropped because the constructor stores the object in PTheWindow.
    new GUI_Finance;
}

void GUI_Finance::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_Finance::SetTab(unsigned long tab)
{
    GUI_Finance* window = PTheWindow;
    // The upper bound is enough, as the value is unsigned; it also keeps the index into
    // PTabButtons below 3.
    if (!window || tab > kChartsTab) return;
    window->CurrentTab = static_cast<unsigned int>(tab);
    for (GUI_ButtonText* button : window->PTabButtons)
        button->BSelected = false;
    window->PExpenses->BVisible = tab == kExpensesTab;
    window->PIncome->BVisible = tab == kIncomeTab;
    window->PChart->BVisible = tab == kChartsTab;
    if (tab == kExpensesTab) window->PExpenses->Activate();
    if (tab == kIncomeTab) window->PIncome->Activate();
    window->PTabButtons[tab]->BSelected = true;
}

GUI_Finance::GUI_Finance()
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width;
    const int h = engine->CurrentMode.Height;
    GUI_CoverScreen(this, false);

    // Must be set before the tabs are initialised below, since the pie tabs choose their layout by
    // it.
    BWide = w >= kWideScreen;
    const float half = BWide ? 750.0f : 512.0f;
    const int cx = w / 2, cy = h / 2;
    // On a 1920 by 1080 screen the panel runs from 210 to 1710 across and from 170 to 910 down.
    PanelRect = {static_cast<int>(cx - half), static_cast<int>(cy - kPanelHeight / 2.0f),
                 static_cast<int>(cx + half), static_cast<int>(cy + kPanelHeight / 2.0f)};
    const RECT& p = PanelRect;

    PCloseButton = GUI_IconButton::CornerClose(Close, 0, p.right, p.top);
    AddButton(PCloseButton);

    const float left = static_cast<float>(p.left), top = static_cast<float>(p.top + kTabTop);
    const float right = static_cast<float>(p.right), bottom = static_cast<float>(p.bottom);
    PExpenses = new GUI_ExpensesTab;
    PExpenses->SetPosition(left, top, right, bottom);
    PExpenses->Initialise();
    PExpenses->Populate();
    AddChild(PExpenses);
    PIncome = new GUI_IncomeTab;
    PIncome->SetPosition(left, top, right, bottom);
    PIncome->Initialise();
    PIncome->Populate();
    AddChild(PIncome);
    PIncome->BVisible = false;
    PChart = new GUI_FinanceChart;
    PChart->SetPosition(left, top, right, bottom);
    // No Populate call follows, unlike for the pie tabs: the chart's Initialise fills its own
    // lines.
    PChart->Initialise();
    AddChild(PChart);
    PChart->BVisible = false;

    const char* keys[3] = {"FINANCE_EXPENSES_TAB", "FINANCE_INCOME_TAB", "FINANCE_CHART_TAB"};
    // A 1500 wide panel gives three buttons of 462, and a 1024 wide one 303 each; what is left
    // over keeps the row clear of the close icon.
    const int buttonWidth = (p.right - p.left - 114) / 3;
    for (int i = 0; i < 3; ++i)
    {
        PTabButtons[i] = new GUI_ButtonText(keys[i], SetTab, static_cast<unsigned long>(i));
        PTabButtons[i]->SetPosition(left + 20 + i * buttonWidth, p.top + 15.0f,
                                    left + 20 + (i + 1) * buttonWidth, p.top + 45.0f);
        AddButton(PTabButtons[i]);
    }
    PTabButtons[0]->BSelected = true;

    Background.AddShadow();
    Background.SetPosition(PanelRect, 32, true);
    Background.SetTexture("window_background.dds");
}

GUI_Finance::~GUI_Finance()
{
    // Clears the pointer only if it still names this window, so another registered window keeps
    // its place.
    if (PTheWindow == this) PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
}

void GUI_Finance::Refresh()
{
    PExpenses->Refresh();
    PIncome->Refresh();
    PChart->Refresh();
}

void GUI_Finance::Draw()
{
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The serial is copied first because drawing a child may delete this window; after that no
    // member may be touched.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
}
