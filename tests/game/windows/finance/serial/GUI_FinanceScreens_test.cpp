// The finance window in a game of our data, through the program's loop: opened from the map's
// world-economy road and from each column of the finance box, its tabs and keys clicked, the
// pie's growth on the fake clock, Escape and the close icon; every mission's three tabs.
#include "GUI_ButtonText.h"
#include "GUI_ChartKey.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_ControlPanel.h"
#include "GUI_ExpensesTab.h"
#include "GUI_Finance.h"
#include "GUI_FinanceChart.h"
#include "GUI_FinanceSummary.h"
#include "GUI_Game.h"
#include "GUI_IconButton.h"
#include "GUI_IncomeTab.h"
#include "GUI_LoadingScreen.h"
#include "GUI_NextTurn.h"
#include "GUI_PieChart.h"
#include "GUI_PolicyDetails.h"
#include "GUI_StartScreen.h"
#include "GUI_Tooltip.h"
#include "SIM_Mission.h"
#include "GUI_TimelineCollection.h"
#include "GUI_TopStrip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "QVAppLoop.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Policy.h"
#include "SIM_PolicyChange.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Simulation.h"
#include "app_game.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class FinanceScreenTest : public qvtest::AppLoopTest
{
protected:
    // Waits for the loading screen's job and continues past it onto the map.
    void ContinueToMap()
    {
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        Frames(3);
    }
    void StartGame(int mission)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_GT(static_cast<int>(missions->Missions.size()), mission);
        SIM_MissionSetup::SetMission(missions->Missions[mission]); // as the customise screen does
        SIM_GetGameplay()->NewGame();
        ContinueToMap();
        GUI_StartScreen::Close(); // the briefing over the new game
    }
    // Each turn begins with one slider moved, as a player would, so the change log fills.
    void PlayTurns(int turns, bool change = false)
    {
        for (int turn = 0; turn < turns && !HasFatalFailure(); ++turn)
        {
            if (change)
                for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
                    if (policy->BActive &&
                        SIM_PolicyChange::Adjust(policy, policy->Value > 0.5f ? 0.2f : 0.8f) ==
                            SIM_PolicyChange::RESULT_DONE)
                        break;
            SIM_GetGameplay()->NextTurn();
            Frame();
            ContinueToMap();
            // The turn's report lies over the map: put it away as its Continue would.
            GUI_NextTurn::Close();
            Frames(2);
        }
    }
    // The finance box the top strip holds in its place for it.
    void PlaceSummary()
    {
        const GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
        ASSERT_NE(strip, nullptr);
        PSummary = strip->PFinance;
        ASSERT_NE(PSummary, nullptr);
        const RECT r = strip->FinanceRect;
        EXPECT_EQ(PSummary->Rect.left, r.left);
        EXPECT_EQ(PSummary->Rect.right, r.right);
        EXPECT_EQ(PSummary->Columns, GUI_TopStrip::FinanceLayoutFor(Width()).Columns);
    }
    // Lets a screen transition end on the fake clock.
    void Settle() { Frames(45); }

    GUI_FinanceSummary* PSummary = nullptr; // the strip's own
};

TEST_F(FinanceScreenTest, AGameOfOurDataOpensTheWindowFromTheMapAndEachColumnOfTheBoxAndClosesIt)
{
    StartGame(0);
    if (HasFatalFailure()) return;
    PlayTurns(3, true);
    if (HasFatalFailure()) return;
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    EXPECT_NE(finance->DebtHistory[0], finance->DebtHistory[3]) << "the played quarters moved the debt";
    EXPECT_FALSE(SIM_GetChangelog()->Events.empty());
    PlaceSummary();
    if (HasFatalFailure()) return;
    Frame();
    const int expectedColumns = Width() > 1599 ? 4 : (Width() >= 1480 ? 3 : 2);
    EXPECT_EQ(PSummary->Columns, expectedColumns);
    EXPECT_EQ(PSummary->Compact, Width() <= 1024 ? 1 : 0);

    // The map's world-economy value opens the charts.
    GUI_Game::ShowDetails(SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY], 0);
    ASSERT_NE(GUI_Finance::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Finance::PTheWindow->CurrentTab, 2u);
    const GUI_FinanceChart* chart = GUI_Finance::PTheWindow->PChart;
    ASSERT_EQ(chart->Markers.size(), 20u);
    EXPECT_EQ(chart->Markers[0]->Turn, SIM_GetGameplay()->CurrentTurn) << "the newest quarter at the right";
    Settle();
    Screenshot("finance_charts");
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GUI_Finance::PTheWindow, nullptr) << "Escape closes it";
    EXPECT_TRUE(GUI_GetTransition()->BRunning) << "under a transition";
    Settle();

    // Each column of the box opens its own tab; in compact mode the halves do.
    const int w = (PSummary->Rect.right - PSummary->Rect.left) / PSummary->Columns;
    struct Column
    {
        int Index;
        unsigned int Tab;
    } const columns[] = {{0, 1}, {1, 0}, {2, 2}, {3, 2}};
    for (const Column& c : columns)
    {
        if (c.Index >= PSummary->Columns) continue;
        Click(PSummary->Rect.left + c.Index * w + w / 2, (PSummary->Rect.top + PSummary->Rect.bottom) / 2);
        Frame();
        ASSERT_NE(GUI_Finance::PTheWindow, nullptr) << "column " << c.Index;
        EXPECT_EQ(GUI_Finance::PTheWindow->CurrentTab, c.Tab) << "column " << c.Index;
        Settle();
        GUI_Finance::Close(0);
        Settle();
    }

    // The control panel's button: the window on its spending tab; the tab buttons replay the pie.
    ClickOn(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_FINANCE]);
    GUI_Finance* window = GUI_Finance::PTheWindow;
    ASSERT_NE(window, nullptr) << "the panel's finance button";
    EXPECT_EQ(window->CurrentTab, 0u);
    Settle();
    GUI_PieChart* pie = window->PExpenses->PPie;
    ASSERT_FALSE(pie->Segments.empty());
    EXPECT_GT(pie->Segments[0]->GrowTimer.Total, GUI_PieChart::kGrowMs) << "grown in";
    Screenshot("finance_spending");
    ClickOn(window->PTabButtons[1]);
    EXPECT_EQ(window->CurrentTab, 1u);
    EXPECT_TRUE(window->PIncome->BVisible);
    Settle();
    Screenshot("finance_income");
    ClickOn(window->PTabButtons[0]);
    EXPECT_EQ(window->CurrentTab, 0u);
    EXPECT_LT(pie->Segments[0]->GrowTimer.Total, GUI_PieChart::kGrowMs) << "grows again";

    // A policy's key opens its details over the window; the debt's key shows the charts.
    const int policies = GUI_PolicyDetails::Opened;
    SIM_Neuron* debt = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT];
    GUI_ChartKey* policyKey = nullptr;
    GUI_ChartKey* debtKey = nullptr;
    for (GUI_ChartKey* key : window->PExpenses->Keys)
    {
        SIM_Neuron* n = key->PSegment->PNeuron;
        if (n && n->Type == NEURON_POLICY && !policyKey) policyKey = key;
        if (n && n == debt) debtKey = key;
    }
    ASSERT_NE(policyKey, nullptr);
    ClickOn(policyKey);
    EXPECT_EQ(GUI_PolicyDetails::Opened, policies + 1);
    EXPECT_EQ(GUI_Finance::PTheWindow, window);
    GUI_PolicyDetails::Close(0); // put away untouched: the finance window lies under it
    Settle();
    ASSERT_GT(finance->InterestPayment, 0) << "our first mission starts in debt";
    ASSERT_NE(debtKey, nullptr);
    std::string hint;
    for (const std::string& line : debtKey->PSegment->PTooltip->Lines)
        hint += line + " ";
    EXPECT_NE(hint.find(SIM_GetMissions()->PCurrent->GetGUIAmount(finance->InterestPayment)),
              std::string::npos)
        << hint;
    EXPECT_EQ(hint.find('<'), std::string::npos) << hint;
    ClickOn(debtKey);
    EXPECT_EQ(window->CurrentTab, 2u);
    ClickOn(window->PCloseButton);
    EXPECT_EQ(GUI_Finance::PTheWindow, nullptr) << "the close icon";
    EXPECT_TRUE(GUI_GetTransition()->BRunning);
    Settle();
    EXPECT_TRUE(Boxes.Boxes.empty()) << (Boxes.Boxes.empty() ? "" : Boxes.Boxes[0].Text);
}

TEST_F(FinanceScreenTest, CancellingAPolicyFromItsKeyRefreshesTheOpenWindow)
{
    StartGame(0);
    if (HasFatalFailure()) return;
    PlayTurns(1);
    if (HasFatalFailure()) return;
    SIM_GetPoliticalCapital()->CurrentPoints = 50;
    ClickOn(GUI_TopStrip::PTheWindow->PControlPanel->PButtons[GUI_ControlPanel::BUTTON_FINANCE]);
    GUI_Finance* window = GUI_Finance::PTheWindow;
    ASSERT_NE(window, nullptr);
    Settle();
    auto listed = [window](const SIM_Policy* policy)
    {
        const auto& items = window->PExpenses->Items;
        return std::any_of(items.begin(), items.end(),
                           [policy](const auto& i) { return i.PNeuron == policy; });
    };
    SIM_Policy* policy = nullptr;
    GUI_ChartKey* key = nullptr;
    for (GUI_ChartKey* k : window->PExpenses->Keys)
    {
        SIM_Neuron* n = k->PSegment ? k->PSegment->PNeuron : nullptr;
        if (!policy && n && n->Type == NEURON_POLICY &&
            SIM_PolicyChange::CanCancel(static_cast<SIM_Policy*>(n)) == SIM_PolicyChange::RESULT_DONE)
        {
            policy = static_cast<SIM_Policy*>(n);
            key = k;
        }
    }
    ASSERT_NE(policy, nullptr) << "a cancellable policy among the spending keys";
    ASSERT_TRUE(listed(policy));
    const size_t keys = window->PExpenses->Keys.size();

    ClickOn(key);
    GUI_PolicyDetails* details = GUI_PolicyDetails::Current();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->PPolicy, policy);
    ASSERT_TRUE(details->PCancelButton->BEnabled);
    ClickOn(details->PCancelButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickOn(GUI_ConfirmDialog::PTheWindow->POKButton);
    Frames(2);
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, nullptr);
    EXPECT_FALSE(policy->BActive);
    // The window under the details stays and shows the spending without the policy.
    ASSERT_EQ(GUI_Finance::PTheWindow, window);
    EXPECT_FALSE(listed(policy));
    for (GUI_ChartKey* k : window->PExpenses->Keys)
        EXPECT_NE(k->PSegment ? k->PSegment->PNeuron : nullptr, policy);
    EXPECT_LE(window->PExpenses->Keys.size(), keys);
    Settle();
    Screenshot("finance_after_cancel");
    GUI_Finance::Close(0);
    Settle();
    EXPECT_TRUE(Boxes.Boxes.empty()) << (Boxes.Boxes.empty() ? "" : Boxes.Boxes[0].Text);
}

// One case per mission of our data (0 to 2), each a game of its own after one played turn.
class EveryMission : public FinanceScreenTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EveryMission, ShowsAllThreeTabs)
{
    StartGame(GetParam());
    if (HasFatalFailure()) return;
    PlayTurns(1);
    if (HasFatalFailure()) return;
    const std::string name = SIM_GetMissions()->PCurrent->name;
    GUI_Finance::Create();
    GUI_Finance* window = GUI_Finance::PTheWindow;
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->BWide, Width() >= 1600) << name;
    const GUI_FinanceChart* chart = window->PChart;
    for (int line = 0; line < GUI_FinanceChart::NUM_LINES; ++line)
        EXPECT_TRUE(chart->Lines[line].BShown) << name << " line " << line;
    EXPECT_GT(window->PExpenses->Keys.size(), 1u) << name;
    EXPECT_FALSE(window->PIncome->Keys.empty()) << name;
    for (unsigned long tab : {0ul, 1ul, 2ul})
    {
        GUI_Finance::SetTab(tab);
        Settle();
        Screenshot("finance_" + name + "_tab" + std::to_string(tab));
    }
    GUI_Finance::Close(0);
    Settle();
    EXPECT_TRUE(Boxes.Boxes.empty()) << name << ": " << (Boxes.Boxes.empty() ? "" : Boxes.Boxes[0].Text);
}
INSTANTIATE_TEST_SUITE_P(OurData, EveryMission, ::testing::Values(0, 1, 2));
} // namespace
