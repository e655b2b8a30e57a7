// Political capital: earned from the ministers in post, capped at a multiple of that income, and
// unlimited while its option is off.
#include "SIM_PoliticalCapital.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_MinisterManager.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Three ministers in post who bring 7.9 points together.
std::vector<float> ThreeMinisters()
{
    return {2.6f, 2.6f, 2.7f};
}

class PoliticalCapitalTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(qvtest::WriteFile(Data / "data/simconfig.txt",
                                      "[config]\nPOLITICAL_CAPITAL_MAX_MULTIPLIER = 3\n"));
        ASSERT_TRUE(Folder.Ok);
        SwitchedOn(true);
        SIM_GetMinisters(); // building the pool points PMinisterPoints at its ministers
        Pool = SIM_PoliticalCapital::PMinisterPoints;
    }
    void TearDown() override
    {
        SIM_PoliticalCapital::PMinisterPoints = Pool;
        SimTest::TearDown();
    }

    static void SwitchedOn(bool on) { APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", on ? 1.0f : 0.0f); }

    qvtest::TempDir Data;
    qvtest::InFolder Folder{Data.Path()};
    SIM_PoliticalCapital Capital;
    SIM_PoliticalCapital::MinisterPointsSource Pool = nullptr;
};
} // namespace

TEST_F(PoliticalCapitalTest, WithNobodyInPostNothingIsEarnedAndTheCapIsZero)
{
    ASSERT_TRUE(SIM_GetMinisters()->Ministers.empty());
    Capital.Initialise();
    EXPECT_EQ(Capital.CurrentPoints, 0);
    Capital.CurrentPoints = 15; // as a saved game might restore
    EXPECT_EQ(Capital.NextTurn(), 0);
    EXPECT_EQ(Capital.CurrentPoints, 0);

    Capital.CurrentPoints = -3; // overspent: below the cap, so it stays
    EXPECT_EQ(Capital.NextTurn(), 0);
    EXPECT_EQ(Capital.CurrentPoints, -3);
}

TEST_F(PoliticalCapitalTest, MinistersInPostEarnTruncatedPointsUpToTheCap)
{
    SIM_PoliticalCapital::PMinisterPoints = ThreeMinisters;
    EXPECT_EQ(SIM_PoliticalCapital::CalcNewPoints(), 7);
    Capital.Initialise();
    EXPECT_EQ(Capital.CurrentPoints, 7);
    const int expected[] = {14, 21, 21, 21};
    for (int points : expected)
    {
        EXPECT_EQ(Capital.NextTurn(), 21);
        EXPECT_EQ(Capital.CurrentPoints, points);
    }
    Capital.SpendPoints(10);
    EXPECT_EQ(Capital.CurrentPoints, 11);
}

TEST_F(PoliticalCapitalTest, OverspendingIsReportedAndLeavesANegativeBalance)
{
    Capital.CurrentPoints = 3;
    Capital.SpendPoints(5);
    EXPECT_EQ(Capital.CurrentPoints, -2);
    EXPECT_TRUE(BoxShown("An unexpected error occured"));
}

TEST_F(PoliticalCapitalTest, WithTheOptionOffTheGameStartsWith9999AndNothingIsCharged)
{
    SwitchedOn(false);
    SIM_PoliticalCapital::PMinisterPoints = ThreeMinisters;
    Capital.Initialise();
    EXPECT_EQ(Capital.CurrentPoints, 9999);
    Capital.SpendPoints(50);
    EXPECT_EQ(Capital.CurrentPoints, 9999);
    // After a turn the points show the cap, and spending still changes nothing.
    EXPECT_EQ(Capital.NextTurn(), 21);
    EXPECT_EQ(Capital.CurrentPoints, 21);
    Capital.SpendPoints(21);
    EXPECT_EQ(Capital.CurrentPoints, 21);
}
