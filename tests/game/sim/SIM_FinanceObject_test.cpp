// The money of a policy or situation: interpolation by setting, difficulty, "wealth_mod" and multipliers.
#include "SIM_FinanceObject.h"

#include "QVPlatformHooks.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"

#include <gtest/gtest.h>

namespace
{
// Checks how a finance object turns a setting into a quarterly cost and income. The fixture makes
// its own mission the current one, sets the half-way difficulty and gives the object a cost of 10
// to 50 and an income of 100 to 200. The amounts thus depend on the object and on the global
// mission and options, which the tests change between calls.
class FinanceObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Mission.wealth_mod = 1.0f;
        SIM_GetMissions()->PCurrent = &Mission;
        SIM_GetMissionOptions()->difficulty = 0.5f;
        Money.CostAt0 = 10.0f;
        Money.CostAt1 = 50.0f;
        Money.IncomeAt0 = 100.0f;
        Money.IncomeAt1 = 200.0f;
    }
    // The manager holds the address of a fixture member, which dies with the test.
    void TearDown() override { SIM_GetMissions()->PCurrent = nullptr; }

    SIM_Mission Mission;
    SIM_FinanceObject Money;
};
} // namespace

TEST_F(FinanceObjectTest, DifficultyAndWealthScaleTheTableAmounts)
{
    struct Case
    {
        float Difficulty;
        float Wealth;
        float Setting;
        float Cost;
        float Income;
    };
    // At setting 0.25 the cost is 10 + 0.25 * 40 = 20 and the income 100 + 0.25 * 100 = 125.
    // Wealth 2 doubles both and wealth 0 wipes them out.
    const Case cases[] = {
        {0.5f, 1.0f, 0.25f, 20.0f, 125.0f}, // the table's own figures
        {0.5f, 1.0f, 0.0f, 10.0f, 100.0f},  {0.5f, 1.0f, 1.0f, 50.0f, 200.0f},
        {0.0f, 1.0f, 0.25f, 16.0f, 150.0f}, // easiest: costs x0.8, incomes x1.2
        {1.0f, 1.0f, 0.25f, 24.0f, 100.0f}, // hardest: costs x1.2, incomes x0.8
        {0.5f, 2.0f, 0.25f, 40.0f, 250.0f}, {0.5f, 0.0f, 0.25f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SIM_GetMissionOptions()->difficulty = c.Difficulty;
        Mission.wealth_mod = c.Wealth;
        EXPECT_FLOAT_EQ(Money.GetQuarterlyCost(c.Setting), c.Cost) << c.Difficulty << " " << c.Wealth;
        EXPECT_FLOAT_EQ(Money.GetQuarterlyIncome(c.Setting), c.Income) << c.Difficulty << " " << c.Wealth;
    }
    // The half-way difficulty leaves the figure exactly as the table has it.
    SIM_GetMissionOptions()->difficulty = 0.5f;
    Mission.wealth_mod = 1.0f;
    EXPECT_EQ(Money.GetQuarterlyCost(0.25f), 20.0f);
}

TEST_F(FinanceObjectTest, TheMultipliersScaleAndNothingGoesBelowZero)
{
    Money.CostMultiplier = 1.0625f;
    Money.IncomeMultiplier = 0.9375f;
    EXPECT_FLOAT_EQ(Money.GetQuarterlyCost(0.25f), 20.0f * 1.0625f);
    EXPECT_FLOAT_EQ(Money.GetQuarterlyIncome(0.25f), 125.0f * 0.9375f);
    // At setting 0 the interpolation gives the negative end itself, so the result has to be
    // clamped.
    Money.CostAt0 = -30.0f;
    Money.IncomeAt0 = -30.0f;
    EXPECT_FLOAT_EQ(Money.GetQuarterlyCost(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Money.GetQuarterlyIncome(0.0f), 0.0f);
}

TEST_F(FinanceObjectTest, ASettingOutsideTheRangeIsReportedAndStillCalculated)
{
    qvtest::BoxRecorder boxes;
    // The line is extended, not clamped: 10 + 1.5 * 40 = 70, and below zero 100 - 0.5 * 100 = 50.
    EXPECT_FLOAT_EQ(Money.GetQuarterlyCost(1.5f), 70.0f);
    EXPECT_FLOAT_EQ(Money.GetQuarterlyIncome(-0.5f), 50.0f);
    EXPECT_EQ(boxes.Boxes.size(), 2u);
}
