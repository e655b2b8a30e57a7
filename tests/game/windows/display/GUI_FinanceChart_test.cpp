// The finance chart drawn: quarters before the game began are faded, the played ones in full.
#include "../../gui/GUI_ToolkitDisplay.h"

#include "GEngine.h"
#include "GUI_FinanceChart.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_SimulationConfig.h"

namespace
{
constexpr uint32_t kDebtBlue = 0xFFC81818;   // (24, 24, 200)
constexpr uint32_t kFadedBlue = 0xFFE8BCBC; // a quarter of it over the grid's (243, 243, 243)

class FinanceChartTest : public guitest::ToolkitDisplayTest
{
protected:
    void SetUp() override
    {
        ToolkitDisplayTest::SetUp();
        if (HasFatalFailure()) return;
        // The lines' dots and bars are white cells of the atlas, tinted by the line's colour.
        WriteDds("ui_atlas1.dds", 64, 32, [](int, int) { return guitest::kWhite; });
        SIM_SimulationConfig* config = SIM_GetSimConfig();
        config->BLoaded = true;
        config->Loader.Clear();
        config->Loader.AddEntry("INTEREST_RATE_MAX", 0.12f);
        SIM_FinanceManager* finance = SIM_GetFinanceManager();
        for (float& debt : finance->DebtHistory)
            debt = 200;
        finance->Peak = 200; // the debt line at 1 / 1.1 of the height, clear of the others
    }
    void TearDown() override
    {
        SIM_GetSimConfig()->Loader.Clear();
        *SIM_GetFinanceManager() = SIM_FinanceManager();
        SIM_GetGameplay()->CurrentTurn = 0;
        ToolkitDisplayTest::TearDown();
    }
};

TEST_F(FinanceChartTest, QuartersBeforeTheGameAreFadedAndPlayedOnesFull)
{
    GUI_FinanceChart chart;
    chart.SetPosition(0, 40, 1024, 730);
    chart.Initialise();
    const RECT g = chart.GraphRect;
    const int y = static_cast<int>(g.bottom - (g.bottom - g.top) / 1.1f);
    // Halfway between the oldest two points, and between points 8 and 9.
    // Turn t leaves points 0 to 19 - t from before the game (none from turn 19).
    const int oldest = g.left + 20, middle = g.left + 345;
    struct Case
    {
        int Turn;
        bool OldestFull, MiddleFull;
    } const cases[] = {{0, false, false}, {12, false, true}, {18, false, true}, {19, true, true}, {40, true, true}};
    for (const Case& c : cases)
    {
        SIM_GetGameplay()->CurrentTurn = c.Turn;
        Engine->BeginRender();
        Engine->ClearScreen(kBackground);
        chart.DrawGrid();
        chart.DrawLines();
        Engine->EndRender();
        EXPECT_TRUE(qvtest::IsColour(At(oldest, y), c.OldestFull ? kDebtBlue : kFadedBlue, 24))
            << "turn " << c.Turn << " oldest";
        EXPECT_TRUE(qvtest::IsColour(At(middle, y), c.MiddleFull ? kDebtBlue : kFadedBlue, 24))
            << "turn " << c.Turn << " middle";
    }
    EXPECT_TRUE(qvtest::IsColour(At(g.left + 5, g.top + 7), 0xFFF3F3F3, 4)) << "the grid's fill between its lines";
    SaveScreenshot("finance_chart_lines");
}
} // namespace
