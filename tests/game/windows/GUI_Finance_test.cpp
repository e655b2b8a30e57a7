// The finance window's tabs and the top strip's finance box on fixtures of our own: which items
// get a segment and a key, where the keys stand, the chart's scale and the box's texts and clicks.
#include "../gui/GUI_TestWindows.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_IconButton.h"
#include "GUI_ChartKey.h"
#include "GUI_ExpensesTab.h"
#include "GUI_Finance.h"
#include "GUI_FinanceChart.h"
#include "GUI_FinanceSummary.h"
#include "GUI_GameScreenAnswers.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_IncomeTab.h"
#include "GUI_PieChart.h"
#include "GUI_PolicyDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TimelineCollection.h"
#include "GUI_TopStrip.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The fixture plugs its own mission, neurons, policies and situations into the game's global
// managers, sets the budget by hand and opens the finance window or the summary box on them. The
// managers hold plain pointers to objects owned by the fixture, so TearDown must close the window
// and empty the managers before those objects die. Tests set the screen size, the strip's scale
// and the budget first and build the window afterwards, or call Refresh to have a change taken up.
class FinanceTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // Narrow by default; tests of the wide layout set their own size.
        Screen(1024, 768);
        Mission.currency = "$";
        SIM_GetMissions()->PCurrent = &Mission;
        SIM_GetMissionOptions()->difficulty = 0.5f; // money as the tables say
        Debt.Name = "_effectivedebt_";
        // The spending tab ties the interest item to this neuron, which is how a click on its key
        // is told from a click on a policy.
        SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT] = &Debt;
        SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY] = &Economy;
        Gdp.Name = "GDP";
        Gdp.Type = NEURON_SIMVALUE;
        SIM_GetSimValueManager()->Values.push_back(&Gdp);
        SIM_SimulationConfig* config = SIM_GetSimConfig();
        config->BLoaded = true;
        config->Loader.Clear();
        // The ceiling sets the scale of the interest rate line in the chart; without this entry
        // that line is left out.
        config->Loader.AddEntry("INTEREST_RATE_MAX", 0.12f);
        *SIM_GetFinanceManager() = SIM_FinanceManager();
        SIM_GetGameplay()->CurrentTurn = 0;
    }
    void TearDown() override
    {
        // The window goes first, while the policies and situations its segments point to still
        // exist.
        GUI_Finance::Close(0);
        // These lists point into the fixture's own members and would dangle once the fixture is
        // gone.
        SIM_GetPolicyManager()->Policies.clear();
        SIM_GetSituationsManager()->Situations.clear();
        SIM_GetSimValueManager()->Values.clear();
        for (SIM_Neuron*& global : SIM_GetSimulation()->PGlobals)
            global = nullptr;
        SIM_GetSimConfig()->Loader.Clear();
        SIM_GetMissions()->PCurrent = nullptr;
        // The scale is static and some tests change it to 1024 or 1920.
        GUI_TopStrip::SetScale(1280);
        ToolkitTest::TearDown();
    }

    static void Screen(int w, int h)
    {
        // Only the numbers of the current mode change. A window already open keeps its layout, so
        // call this before Open.
        GEngine::GetEngine()->CurrentMode.Width = w;
        GEngine::GetEngine()->CurrentMode.Height = h;
    }
    // An active policy that costs and raises these amounts a quarter.
    SIM_Policy* Policy(const std::string& name, float cost, float income = 0)
    {
        auto policy = std::make_unique<SIM_Policy>();
        policy->Name = policy->GUIName = name;
        policy->Type = NEURON_POLICY;
        policy->BActive = true;
        policy->Value = 0.5f;
        // Equal amounts at both ends make the cost independent of the policy's value of 0.5.
        policy->Finance.CostAt0 = policy->Finance.CostAt1 = cost;
        policy->Finance.IncomeAt0 = policy->Finance.IncomeAt1 = income;
        // Factors of 1 leave the amounts as they were given.
        policy->CostNeuron.Value = policy->IncomeNeuron.Value = 1;
        // The manager gets the plain pointer before the owner is moved into the vector. Moving a
        // unique_ptr leaves the object where it is, so the pointer stays good.
        SIM_GetPolicyManager()->Policies.push_back(policy.get());
        Policies.push_back(std::move(policy));
        return Policies.back().get();
    }
    SIM_Situation* Situation(const std::string& name, float cost, float income = 0)
    {
        auto situation = std::make_unique<SIM_Situation>();
        situation->Name = situation->GUIName = name;
        situation->Type = NEURON_SITUATION;
        situation->BActive = true;
        situation->Finance.CostAt0 = situation->Finance.CostAt1 = cost;
        situation->Finance.IncomeAt0 = situation->Finance.IncomeAt1 = income;
        SIM_GetSituationsManager()->Situations.push_back(situation.get());
        Situations.push_back(std::move(situation));
        return Situations.back().get();
    }
    // The budget the managers would add up, with this interest and, for the income tab, income.
    static void Budget(float expenditure, float income, float interest = 0)
    {
        // The totals are not added up from the items. A test has to pass figures that fit its
        // policies and situations, or the filler segment takes up the difference.
        SIM_FinanceManager* finance = SIM_GetFinanceManager();
        finance->Expenditure = expenditure;
        finance->Income = income;
        finance->Balance = income - expenditure;
        finance->InterestPayment = interest;
    }
    // Labels in the order of the segments, the filler included.
    static std::vector<std::string> Labels(const GUI_PieChart* pie)
    {
        std::vector<std::string> labels;
        for (const GUI_PieSegment* s : pie->Segments)
            labels.push_back(s->Label);
        return labels;
    }
    static GUI_Finance* Open()
    {
        // Tests call this again without closing the window before and expect the new size and
        // budget to show. Pointers taken from an earlier call should not be used afterwards.
        GUI_Finance::Create();
        return GUI_Finance::PTheWindow;
    }
    static void MouseOn(const GUI_ButtonBase* b)
    {
        // The tests pass 0, 0 to CheckClick, so the mouse position set here decides what is hit.
        MoveMouse((b->Rect.left + b->Rect.right) / 2.0f, (b->Rect.top + b->Rect.bottom) / 2.0f);
    }

    SIM_Mission Mission;
    SIM_Neuron Debt, Economy;
    SIM_SimValue Gdp;
    // Each object is allocated on its own, so the managers' pointers stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<SIM_Policy>> Policies;
    std::vector<std::unique_ptr<SIM_Situation>> Situations;
};

// The costs run from 100 down to 71. One column has room for 26 keys, so a narrow window shows 25
// items and the filler. Two columns have room for all 30 and the filler, 31 keys split into 16 and
// 15. The switch comes at a width of exactly 1600.
TEST_F(FinanceTest, ThirtyCostlyItemsFillOneColumnOnNarrowScreensAndTwoAroundACentredPieOnWideOnes)
{
    float total = 0;
    for (int i = 0; i < 30; ++i)
    {
        Policy("p" + std::to_string(i), 100.0f - i);
        total += 100.0f - i;
    }
    Budget(total, total);
    const std::string other = GTranslation::GetString("GRAPH_OTHER");
    struct Case
    {
        int Width, Segments, Keys, FirstColumn;
        bool Wide;
    } const cases[] = {{1024, 26, 26, 26, false},
                       {1599, 26, 26, 26, false},
                       {1600, 31, 31, 16, true},
                       {1920, 31, 31, 16, true}};
    for (const Case& c : cases)
    {
        Screen(c.Width, 1080);
        GUI_Finance* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->BWide, c.Wide) << c.Width;
        EXPECT_EQ(window->PanelRect.right - window->PanelRect.left, c.Wide ? 1500 : 1024) << c.Width;
        const GUI_ExpensesTab* tab = window->PExpenses;
        EXPECT_EQ(tab->RowsPerColumn, 26) << "(690 - 60) / 24";
        ASSERT_EQ(static_cast<int>(tab->PPie->Segments.size()), c.Segments) << c.Width;
        ASSERT_EQ(static_cast<int>(tab->Keys.size()), c.Keys) << c.Width;
        EXPECT_EQ(tab->PPie->Segments[0]->Label, "p0") << "the largest first";
        EXPECT_EQ(tab->PPie->Segments.back()->Label, other);
        EXPECT_EQ(tab->Keys.back()->PSegment, tab->PPie->Segments.back()) << "the filler has the last key";
        const float middle = (tab->Rect.left + tab->Rect.right) / 2.0f;
        EXPECT_FLOAT_EQ(tab->PPie->CentreX, c.Wide ? middle : tab->Rect.left + 286.0f) << c.Width;
        int first = 0;
        // The first column is counted as the keys that share the first key's left edge.
        const int left = tab->Keys.front()->Rect.left;
        for (const GUI_ChartKey* key : tab->Keys)
            first += key->Rect.left == left;
        EXPECT_EQ(first, c.FirstColumn) << c.Width;
        if (c.Wide)
        {
            EXPECT_EQ(left, tab->Rect.left + 30);
            // The second column starts 286 right of the pie's centre: 256 for the pie and a gap of
            // 30, the same as the left margin.
            EXPECT_EQ(tab->Keys.back()->Rect.left, static_cast<int>(middle) + 286);
            EXPECT_LT(tab->Keys.front()->Rect.right, tab->PPie->CentreX - 256) << "clear of the pie";
        }
        else
            EXPECT_EQ(left, tab->Rect.left + 572);
    }
}

// The items are added in an order that shows the rule for ties: B, C, S and the interest all cost
// 20 and keep their order, while A with 10 drops behind them. Free costs nothing and gets no
// segment.
TEST_F(FinanceTest, SpendingItemsSortLargestFirstAndEqualCostsKeepPoliciesSituationsThenTheDebt)
{
    Policy("A", 10);
    Policy("B", 20);
    Policy("C", 20);
    Policy("Free", 0);
    Situation("S", 20);
    struct Case
    {
        float Interest;
        std::vector<std::string> Labels;
        // Bars are measured against the largest item, so 10 against 20 gives 0.5. The filler gets
        // 0.
        std::vector<float> Bars;
    } const cases[] = {
        {0, {"B", "C", "S", "A", "o"}, {1, 1, 1, 0.5f, 0}},
        {20, {"B", "C", "S", "d", "A", "o"}, {1, 1, 1, 1, 0.5f, 0}},
    };
    for (const Case& c : cases)
    {
        // The items add up to 70, so with the interest on top nothing is left for the filler.
        Budget(70 + c.Interest, 0, c.Interest);
        GUI_ExpensesTab* tab = Open()->PExpenses;
        std::vector<std::string> want = c.Labels;
        // "o" and "d" in the table are replaced by the translated names of the filler and the
        // interest.
        for (std::string& label : want)
            if (label == "o")
                label = GTranslation::GetString("GRAPH_OTHER");
            else if (label == "d")
                label = GTranslation::GetString("DEBT_INTEREST2");
        EXPECT_EQ(Labels(tab->PPie), want) << "interest " << c.Interest;
        std::vector<float> bars;
        for (const GUI_ChartKey* key : tab->Keys)
            bars.push_back(key->BarShare);
        EXPECT_EQ(bars, c.Bars) << "interest " << c.Interest;
        EXPECT_TRUE(tab->Keys.back()->ValueText.empty()) << "the filler shows no amount";
    }
}

TEST_F(FinanceTest, NothingSpentOrRaisedGivesOnlyTheFiller)
{
    // The policy has amounts of its own, but totals of 0 leave nothing to take a share of, so it
    // gets no segment in either pie.
    Policy("A", 10, 10);
    Budget(0, 0);
    GUI_Finance* window = Open();
    ASSERT_EQ(window->PExpenses->PPie->Segments.size(), 1u);
    // With no other segment the filler takes the whole circle.
    EXPECT_FLOAT_EQ(window->PExpenses->PPie->Segments[0]->Span, 360);
    ASSERT_EQ(window->PExpenses->Keys.size(), 1u);
    EXPECT_EQ(window->PExpenses->Keys.front()->BarShare, 0) << "no division by a largest share of 0";
    ASSERT_EQ(window->PIncome->PPie->Segments.size(), 1u);
    // The filler has a key on the spending tab but none on the income tab.
    EXPECT_TRUE(window->PIncome->Keys.empty());
}

// The pie stands for the larger of income and spending. With 100 raised and 150 spent the missing
// 50 is borrowed: the tax has 60 / 150 = 0.4, borrowing 50 / 150 and the situation 40 / 150.
// Borrowing is sorted by size among the items. With 150 raised, the 50 that no item explains goes
// to the filler, which stays last even though it is larger than the situation.
TEST_F(FinanceTest, BorrowingCompletesTheIncomePieWhenSpendingExceedsIncome)
{
    Policy("Tax", 0, 60);
    Situation("Boom", 0, 40);
    // Raises nothing, so it must not turn up among the income labels.
    Policy("Costly", 80);
    const std::string borrowing = GTranslation::GetString("GOVERNMENT_BORROWING");
    struct Case
    {
        float Income, Expenditure;
        std::vector<std::string> Labels; // the filler last
        std::vector<float> Shares;
    } const cases[] = {
        {100, 150, {"Tax", borrowing, "Boom", "f"}, {0.4f, 1.0f / 3, 40.0f / 150, 0}},
        {100, 100, {"Tax", "Boom", "f"}, {0.6f, 0.4f, 0}},
        {150, 100, {"Tax", "Boom", "f"}, {0.4f, 40.0f / 150, 1.0f / 3}},
    };
    for (const Case& c : cases)
    {
        Budget(c.Expenditure, c.Income);
        GUI_IncomeTab* tab = Open()->PIncome;
        std::vector<std::string> want = c.Labels;
        want.back() = GTranslation::GetString("OTHER");
        EXPECT_EQ(Labels(tab->PPie), want) << c.Income << "/" << c.Expenditure;
        ASSERT_EQ(tab->PPie->Segments.size(), c.Shares.size());
        for (size_t i = 0; i < c.Shares.size(); ++i)
            EXPECT_NEAR(tab->PPie->Segments[i]->Span / 360, c.Shares[i], 1e-5) << c.Income << " " << i;
        EXPECT_EQ(tab->Keys.size(), c.Shares.size() - 1) << "the filler has no key here";
    }
}

TEST_F(FinanceTest, KeysOpenWhatTheyStandForAndTheTabsSwitchThroughTheWindowsClicks)
{
    SIM_Policy* tax = Policy("Tax", 30, 60);
    // The tax's cost of 30 and the interest of 70 make up the spending of 100; the income of 60
    // leaves 40 to borrow.
    Budget(100, 60, 70);
    GUI_Finance* window = Open();
    const int policies = GUI_PolicyDetails::Opened;

    GUI_Finance::SetTab(GUI_Finance::kIncomeTab);
    GUI_IncomeTab* income = window->PIncome;
    ASSERT_EQ(income->Keys.size(), 2u);
    MouseOn(income->Keys.back()); // borrowing: 40 of 100, after the tax
    // No neuron behind the segment means that there is nothing to open, and the click below must
    // leave the window and its tab as they are.
    ASSERT_EQ(income->Keys.back()->PSegment->PNeuron, nullptr);
    window->CheckClick(0, 0);
    EXPECT_EQ(GUI_Finance::PTheWindow, window);
    EXPECT_EQ(window->CurrentTab, 1u) << "borrowing opens nothing";
    EXPECT_EQ(GUI_PolicyDetails::Opened, policies);
    MouseOn(income->Keys.front());
    window->CheckClick(0, 0);
    EXPECT_EQ(GUI_PolicyDetails::Opened, policies + 1);
    EXPECT_EQ(GUI_PolicyDetails::PSubject, tax);

    GUI_Finance::SetTab(GUI_Finance::kExpensesTab);
    // The keys follow the sorted segments, so the larger interest comes first.
    const GUI_ChartKey* debt = window->PExpenses->Keys.front(); // 70 of interest before the tax's 30
    ASSERT_EQ(debt->PSegment->PNeuron, &Debt);
    MouseOn(debt);
    window->CheckClick(0, 0);
    EXPECT_EQ(window->CurrentTab, 2u) << "the debt's key shows the charts";
    EXPECT_TRUE(window->PChart->BVisible);
    EXPECT_FALSE(window->PExpenses->BVisible);
    EXPECT_FALSE(window->PIncome->BVisible);

    MouseOn(window->PTabButtons[0]);
    // The window passes the click on to the tab button under the mouse, which switches pages and
    // moves the selection.
    window->CheckClick(0, 0);
    EXPECT_EQ(window->CurrentTab, 0u);
    EXPECT_TRUE(window->PTabButtons[0]->BSelected);
    EXPECT_FALSE(window->PTabButtons[2]->BSelected);
    MouseOn(window->PCloseButton);
    // After this click the window pointer is dead; only the static PTheWindow may be looked at.
    window->CheckClick(0, 0);
    EXPECT_EQ(GUI_Finance::PTheWindow, nullptr) << "the close icon deletes the window";
    GUI_Finance::SetTab(GUI_Finance::kChartsTab); // no window: nothing
}

// The lines are drawn from the history, the figures from the current debt and balance, so the two
// can be given different values here. Index 0 of the history is the newest quarter, while point 0
// of a line is the oldest.
TEST_F(FinanceTest, TheChartsGraphAreaScaleAndFigures)
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    for (int i = 0; i < 20; ++i)
    {
        finance->DebtHistory[i] = 400;
        finance->IncomeHistory[i] = 100; // 400 a year, the peak with the debt
        finance->InterestRateHistory[i] = 0.072f;
    }
    // The peak sets the scale of the money lines with a tenth of headroom: 400 / (400 * 1.1) = 1 /
    // 1.1 of the graph's height.
    finance->Peak = 400;
    finance->Debt = 0;
    finance->Balance = 0;
    GUI_Finance* window = Open();
    const GUI_FinanceChart* chart = window->PChart;
    ASSERT_EQ(chart->Width, 1024);
    ASSERT_EQ(chart->Height, 690);
    const RECT g = chart->GraphRect;
    EXPECT_EQ(g.left, chart->Rect.left + 40);
    EXPECT_EQ(g.top, chart->Rect.top + 90);
    EXPECT_EQ(g.right - g.left, 770);
    EXPECT_EQ(g.bottom - g.top, 535);
    const float h = 535;
    using C = GUI_FinanceChart;
    EXPECT_FLOAT_EQ(chart->Lines[C::LINE_DEBT].Points[19].y, g.bottom - h / 1.1f);
    EXPECT_FLOAT_EQ(chart->Lines[C::LINE_INCOME].Points[0].y, g.bottom - h / 1.1f)
        << "a peak year reaches 1 / 1.1";
    // 0.072 at half height puts the top at 0.144, which is 1.2 times the ceiling of 0.12 from
    // SetUp.
    EXPECT_FLOAT_EQ(chart->Lines[C::LINE_INTEREST_RATE].Points[5].y, g.bottom - h * 0.5f);
    for (const V2& p : chart->Lines[C::LINE_RESERVES].Points)
        EXPECT_FLOAT_EQ(p.y, static_cast<float>(g.bottom)) << "with debt the reserves lie on the bottom";
    EXPECT_FLOAT_EQ(chart->Lines[C::LINE_DEBT].Points[19].x, static_cast<float>(g.right))
        << "newest on the right";
    EXPECT_NEAR(chart->Lines[C::LINE_DEBT].Points[0].x, static_cast<float>(g.left), 1e-3)
        << "oldest on the left";
    // Exactly 0 counts as a deficit in the chart's label, unlike in the summary box, where it is a
    // surplus.
    EXPECT_EQ(chart->Labels[5], GTranslation::GetString("FINANCE_SUMMARY_DEFICIT")) << "a balance of 0";
    EXPECT_EQ(chart->Labels[6], GTranslation::GetString("FINANCE_SUMMARY_RESERVES")) << "a debt of 0";
    for (const C::Line& line : chart->Lines)
        EXPECT_TRUE(line.BShown);
}

// Marker 0 belongs to the current turn and stands under the newest point, 19. Marker 19 belongs to
// turn 7 - 19 = -12 and stands under point 0.
TEST_F(FinanceTest, TwentyChangeMarkersStandUnderTheQuartersAndARefreshKeepsThem)
{
    SIM_GetGameplay()->CurrentTurn = 7;
    GUI_Finance* window = Open();
    const GUI_FinanceChart* chart = window->PChart;
    ASSERT_EQ(chart->Markers.size(), 20u);
    const GUI_FinanceChart::Line& debt = chart->Lines[GUI_FinanceChart::LINE_DEBT];
    for (int i = 0; i < 20; ++i)
    {
        const GUI_TimelineCollection* marker = chart->Markers[i];
        EXPECT_EQ(marker->Turn, 7 - i) << "turns before the game are negative and show nothing";
        EXPECT_EQ(marker->PNeuron, nullptr) << "changes of any subject";
        // The pile's own rectangle grows over its markers; its first marker's place stays.
        EXPECT_NEAR((marker->Home.left + marker->Home.right) / 2.0f, debt.Points[19 - i].x, 1) << i;
        EXPECT_EQ((marker->Home.top + marker->Home.bottom) / 2, chart->GraphRect.bottom + 20);
        EXPECT_EQ(marker->Width, 56);
        EXPECT_EQ(marker->PParent, chart);
    }
    // A copy of the pointers, so the comparison after the refresh shows that the very same markers
    // are still there.
    const std::vector<GUI_TimelineCollection*> before = chart->Markers;
    SIM_GetGameplay()->CurrentTurn = 8;
    window->Refresh();
    EXPECT_EQ(chart->Markers, before);
    // The turn stays that of the opening although the game has moved on to turn 8.
    EXPECT_EQ(chart->Markers[0]->Turn, 7);
}

// B starts as the larger item and falls from 20 to 5, which reverses the order to A, B. Its income
// goes to 0, so borrowing fills the income pie: all 15 spent are borrowed.
TEST_F(FinanceTest, RefreshRefillsThePiesAndTheLinesButKeepsTheFiguresOfTheOpening)
{
    Policy("A", 10);
    SIM_Policy* b = Policy("B", 20, 5);
    Budget(30, 5);
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    finance->Peak = 100;
    GUI_Finance* window = Open();
    const std::string other = GTranslation::GetString("GRAPH_OTHER");
    ASSERT_EQ(Labels(window->PExpenses->PPie), (std::vector<std::string>{"B", "A", other}));
    const float before = window->PChart->Lines[GUI_FinanceChart::LINE_DEBT].Points[19].y;

    b->Finance.CostAt0 = b->Finance.CostAt1 = 5; // as after a change under the open window
    b->Finance.IncomeAt0 = b->Finance.IncomeAt1 = 0;
    Budget(15, 0);
    // The current debt feeds the figures and entry 0 of the history feeds the newest point, so
    // both are set to tell which of them a refresh reads.
    finance->Debt = finance->DebtHistory[0] = 50;
    window->Refresh();
    EXPECT_EQ(Labels(window->PExpenses->PPie), (std::vector<std::string>{"A", "B", other}));
    EXPECT_EQ(Labels(window->PIncome->PPie),
              (std::vector<std::string>{GTranslation::GetString("GOVERNMENT_BORROWING"),
                                        GTranslation::GetString("OTHER")}));
    // Smaller means higher, since y grows downwards on the screen.
    EXPECT_LT(window->PChart->Lines[GUI_FinanceChart::LINE_DEBT].Points[19].y, before) << "the lines follow";
    // With a debt of 50 a newly opened chart would have another reason for its label; this one was
    // set while the debt was still 0.
    EXPECT_EQ(window->PChart->Labels[6], GTranslation::GetString("FINANCE_SUMMARY_RESERVES"))
        << "the figures do not";
    // Two items and the filler; keys added on top of the old ones would make six.
    EXPECT_EQ(window->PExpenses->Keys.size(), 3u) << "the old keys are gone";
}

// The lines are filled three times, by two openings and a refresh between them, yet each missing
// input is logged only once. The other lines stay visible.
TEST_F(FinanceTest, AMissingGdpOrRateCeilingLeavesOnlyItsLineOutAndIsToldOnce)
{
    SIM_GetSimValueManager()->Values.clear();
    SIM_GetSimConfig()->Loader.Clear();
    Open();
    GUI_Finance::PTheWindow->Refresh();
    Open();
    const GUI_FinanceChart* chart = GUI_Finance::PTheWindow->PChart;
    for (int line = 0; line < GUI_FinanceChart::NUM_LINES; ++line)
        EXPECT_EQ(chart->Lines[line].BShown,
                  line != GUI_FinanceChart::LINE_GDP && line != GUI_FinanceChart::LINE_INTEREST_RATE)
            << line;
    const std::string log = DebugLog();
    auto count = [&](const std::string& word)
    {
        int n = 0;
        // The search goes on one character after each hit, so every occurrence in the log is
        // counted.
        for (size_t at = log.find(word); at != std::string::npos; at = log.find(word, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("pgdp"), 1);
    EXPECT_EQ(count("INTEREST_RATE_MAX"), 1);
    EXPECT_TRUE(Boxes.Boxes.empty()) << "no assertion";
}

TEST_F(FinanceTest, TheSummaryShowsMoneyInMillionsAndBillionsAndOpensTheTabOfTheColumnClicked)
{
    // 999.5 stays just below the step from millions to billions, while 2500 is past it and reads
    // 2.50 Bn. Spending gets a minus sign.
    Budget(999.5f, 2500);
    // A negative debt means reserves.
    SIM_GetFinanceManager()->Debt = -20;
    GUI_TopStrip::SetScale(1920);
    GUI_FinanceSummary box(4);
    // Four columns share 800 pixels, 200 each from x = 100. So 150 falls into the first column,
    // 350 into the second and 550 into the third.
    box.SetPosition(100, 0, 900, 60);
    box.Initialise();
    EXPECT_EQ(box.Compact, 0);
    EXPECT_EQ(box.IncomeText, "$2.50 Bn");
    EXPECT_EQ(box.ExpenditureText, "-$999.50 Mn");
    EXPECT_TRUE(box.BSurplus);
    EXPECT_EQ(box.DebtText, "$20.00 Mn") << "reserves shown as a positive amount";
    EXPECT_TRUE(box.BSpacerShown[2]);
    Budget(100, 100);
    // The box keeps the state it has read until it is refreshed, so a new budget alone changes
    // nothing on it.
    box.Refresh();
    EXPECT_TRUE(box.BSurplus) << "a balance of exactly 0 is a surplus here";

    struct Case
    {
        float X;
        int Tab;
    } const cases[] = {{150, 1}, {350, 0}, {550, 2}, {850, 2}};
    // The order of the columns is not that of the tabs: the first opens income, tab 1, and the
    // second spending, tab 0. The third and fourth both open the charts.
    for (const Case& c : cases)
    {
        MoveMouse(c.X, 30);
        Sounds.clear();
        EXPECT_TRUE(box.CheckClick(0, 0)) << c.X;
        ASSERT_NE(GUI_Finance::PTheWindow, nullptr) << c.X;
        EXPECT_EQ(static_cast<int>(GUI_Finance::PTheWindow->CurrentTab), c.Tab) << c.X;
        EXPECT_EQ(Sounds.size(), 1u) << c.X;
        // Closed each time, so that the next click has to open a window itself.
        GUI_Finance::Close(0);
    }
    MoveMouse(950, 30);
    EXPECT_FALSE(box.CheckClick(0, 0)) << "outside";

    // Once some other button is on the allowed list, the box still takes the click but opens
    // nothing and makes no sound, until its own name is added as well.
    GUI_GetFeatureManager()->AddAllowedButton("NEXT_TURN");
    MoveMouse(150, 30);
    Sounds.clear();
    EXPECT_TRUE(box.CheckClick(0, 0)) << "taken";
    EXPECT_EQ(GUI_Finance::PTheWindow, nullptr) << "but nothing opens";
    EXPECT_TRUE(Sounds.empty());
    GUI_GetFeatureManager()->AddAllowedButton("FINANCESUMMARY");
    EXPECT_TRUE(box.CheckClick(0, 0));
    EXPECT_NE(GUI_Finance::PTheWindow, nullptr);
}

TEST_F(FinanceTest, TheSummaryLearnsTheStripsScaleFromTheGameScreenAndIsFullSizeWithoutIt)
{
    // The windows' hooks are the summary's only road to the strip: the silent table reads
    // full scale whatever the strip's height, the game screen's answers read the height.
    Budget(150, 2500);
    GUI_TopStrip::SetScale(1024);
    // The silent table has to be in place before the box is initialised and the fade is read.
    GUI_SetGameScreenHooks(nullptr);
    GUI_FinanceSummary silent(2);
    silent.SetPosition(100, 0, 501, 46);
    silent.Initialise();
    const float fade = GUI_GetGameScreenHooks()->IconFade();
    GUI_InstallGameScreenAnswers();
    // Still 0 after the answers are installed, because the box took the scale when it was
    // initialised.
    EXPECT_EQ(silent.Compact, 0);
    EXPECT_FLOAT_EQ(fade, 1.0f) << "icons fully opaque without the map";
    GUI_FinanceSummary answered(2);
    answered.SetPosition(100, 0, 501, 46);
    answered.Initialise();
    EXPECT_EQ(answered.Compact, 1);
}

// At the scale of 1024 the amounts move into the label lines and the separate value texts stay
// empty. Two columns of 250 pixels in a width of 501 leave the single pixel for the rest.
TEST_F(FinanceTest, ACompactSummaryWritesOnlyItsTwoShortLinesAndKeepsTheColumnsClickAreas)
{
    Budget(150, 2500);
    GUI_TopStrip::SetScale(1024);
    GUI_FinanceSummary box(2);
    box.SetPosition(100, 0, 501, 46);
    box.Initialise();
    EXPECT_EQ(box.Compact, 1);
    EXPECT_EQ(box.IncomeLabel, "Inc: $2.50 Bn");
    EXPECT_EQ(box.ExpenditureLabel, "Exp: -$150.00 Mn");
    EXPECT_TRUE(box.IncomeText.empty());
    EXPECT_TRUE(box.BSpacerShown[0]);
    EXPECT_FALSE(box.BSpacerShown[1]);
    EXPECT_EQ(box.RestRect.right - box.RestRect.left, 1) << "two columns leave one pixel for the rest";
    // The second column runs from 350 to 600, so this click opens the spending tab.
    MoveMouse(450, 20);
    box.CheckClick(0, 0);
    ASSERT_NE(GUI_Finance::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Finance::PTheWindow->CurrentTab, 0u);
}
} // namespace
