// The budget: the quarter's income and spending with interest, the debt and its weight on the
// simulation, the credit rating and its review, the histories and the chart scale.
#include "SIM_FinanceManager.h"

#include "QVCountryFixture.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_IssueManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// Checks the budget step by step: quarterly money, the debt's weight, the credit rating, the
// interest rate and the chart histories. Cases build a small economy from a GDP statistic,
// situations with fixed amounts and named events, then call the steps directly. ProcessDebt turns
// the debt into the effective debt global, the rating is read from that global, and the interest
// rate follows from the rating. The finance manager is shared, so the fixture resets it before
// each case.
class FinanceTest : public qvtest::CountryTest
{
protected:
    void SetUp() override
    {
        CountryTest::SetUp();
        Finance->Initialise();
        // Initialise keeps the interest rate, so a rate left by another case would add interest to
        // the amounts expected here.
        Finance->InterestRate = 0.0f;
    }

    // The statistic "GDP" at a value; the mission's range turns it into money.
    SIM_SimValue* AddGDP(float value)
    {
        SIM_SimValue* gdp = new SIM_SimValue;
        gdp->Name = "GDP";
        gdp->Value = value;
        // The manager's list takes the raw pointer, and the case does not delete it. Without this
        // call there is no GDP to weigh the debt against.
        SIM_GetSimValueManager()->Values.push_back(gdp);
        return gdp;
    }
    // A situation in the budget with fixed quarterly amounts.
    SIM_Situation* AddSituation(float cost, float income, bool active = true)
    {
        SIM_Situation* situation = new SIM_Situation;
        // Both ends of each range get the same amount, so the money does not vary with the
        // situation's value.
        situation->Finance.CostAt0 = situation->Finance.CostAt1 = cost;
        situation->Finance.IncomeAt0 = situation->Finance.IncomeAt1 = income;
        situation->BActive = active;
        SIM_GetSituationsManager()->Situations.push_back(situation);
        return situation;
    }
    // An event the rating announces itself with.
    SIM_Event* AddEvent(const std::string& name)
    {
        SIM_Event* event = new SIM_Event;
        // The rating finds its events by name, so the name has to match exactly.
        event->Name = name;
        SIM_GetEventManager()->Events.push_back(event);
        return event;
    }
    float EffectiveDebt() { return Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT)->Value; }

    SIM_FinanceManager* Finance = SIM_GetFinanceManager();
};

TEST_F(FinanceTest, TheQuarterAddsActiveMoneyAndInterestOnlyOnADebt)
{
    AddSituation(30.0f, 0.0f);
    AddSituation(0.0f, 50.0f);
    AddSituation(500.0f, 500.0f, false); // inactive: not in the budget
    struct Case
    {
        float Debt;
        float Interest;
        float Expenditure;
    };
    // The rate is yearly and the budget quarterly: 1000 x 0.04 / 4 = 10 of interest on top of the
    // 30 spent. A debt below zero is a surplus and earns nothing.
    for (const Case& c : {Case{1000.0f, 10.0f, 40.0f}, Case{-1000.0f, 0.0f, 30.0f}, Case{0.0f, 0.0f, 30.0f}})
    {
        Finance->Debt = c.Debt;
        Finance->InterestRate = 0.04f;
        Finance->CalculateIncomeAndExpenditure();
        EXPECT_FLOAT_EQ(Finance->InterestPayment, c.Interest) << c.Debt;
        EXPECT_FLOAT_EQ(Finance->Income, 50.0f) << c.Debt;
        EXPECT_FLOAT_EQ(Finance->Expenditure, c.Expenditure) << c.Debt;
        EXPECT_FLOAT_EQ(Finance->Balance, 50.0f - c.Expenditure) << c.Debt;
    }
    EXPECT_NE(DebugLog().find("**CALCULATING SIM FINANCE"), std::string::npos);
}

TEST_F(FinanceTest, TheDebtWeighsOnTheSimulationAgainstTheEconomy)
{
    AddGDP(0.5f); // 1000 + 2000 x 0.5 = 2000
    struct Case
    {
        float Debt;
        float Ratio;
        float Effective;
    };
    // "DEBT_TO_GDP_MAX" is 1: a year's GDP of debt weighs fully.
    for (const Case& c : {Case{500.0f, 0.25f, 0.25f}, Case{3000.0f, 1.5f, 1.0f}, Case{-200.0f, 0.0f, 0.0f},
                          Case{0.0f, 0.0f, 0.0f}})
    {
        Finance->Debt = c.Debt;
        Finance->ProcessDebt();
        EXPECT_FLOAT_EQ(Finance->DebtRatio, c.Ratio) << c.Debt;
        EXPECT_FLOAT_EQ(EffectiveDebt(), c.Effective) << c.Debt;
        // The base has to be set as well, because a later CalculateValue works the value out from
        // it.
        EXPECT_FLOAT_EQ(Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT)->Base, c.Effective) << c.Debt;
    }
}

TEST_F(FinanceTest, AnEconomyOfSizeZeroMakesNoNumberThatIsNotOne)
{
    AddGDP(0.0f);
    // With both ends of the range at 0 the economy is 0 whatever the statistic says, and no debt
    // over it would be 0/0.
    Mission.min_gdp = 0.0f;
    Mission.max_gdp = 0.0f;
    Finance->Debt = 0.0f;
    Finance->ProcessDebt();
    EXPECT_FALSE(std::isnan(Finance->DebtRatio));
    EXPECT_FLOAT_EQ(EffectiveDebt(), 0.0f);
    EXPECT_NE(DebugLog().find("economy of 0"), std::string::npos);

    // A positive debt over no economy is all the burden there is.
    Finance->Debt = 10.0f;
    Finance->ProcessDebt();
    EXPECT_FLOAT_EQ(EffectiveDebt(), 1.0f);
}

TEST_F(FinanceTest, AZeroDebtLimitWeighsNoDebtAsNothingAndAnyDebtFully)
{
    AddGDP(0.5f);
    SIM_GetSimConfig()->Get("DEBT_TO_GDP_MAX"); // the table is read before it is changed
    SIM_GetSimConfig()->Loader.SetValueF("DEBT_TO_GDP_MAX", 0.0f);
    Finance->Debt = 0.0f;
    Finance->ProcessDebt();
    EXPECT_FLOAT_EQ(EffectiveDebt(), 0.0f);
    EXPECT_NE(DebugLog().find("DEBT_TO_GDP_MAX is 0"), std::string::npos);
    Finance->Debt = 10.0f;
    Finance->ProcessDebt();
    EXPECT_FLOAT_EQ(EffectiveDebt(), 1.0f);
    // The limit only affects the weight. The ratio is still taken against the economy: 10 / 2000 =
    // 0.005.
    EXPECT_FLOAT_EQ(Finance->DebtRatio, 0.005f);
}

TEST_F(FinanceTest, WithoutTheStatisticGDPTheDebtWeighsNothing)
{
    // The statistic is not added here, so even a real debt has nothing to be measured against and
    // counts as 0.
    Finance->Debt = 500.0f;
    Finance->ProcessDebt();
    EXPECT_FLOAT_EQ(Finance->DebtRatio, 0.0f);
    EXPECT_FLOAT_EQ(EffectiveDebt(), 0.0f);
}

TEST_F(FinanceTest, TheRatingIsTheBestWhoseThresholdLiesStrictlyAbove)
{
    struct Case
    {
        float Effective;
        int Rating;
    };
    // Thresholds 0.1, 0.15, 0.2 ... 0.45, 1.01.
    for (const Case& c : {Case{0.0f, 0}, Case{0.1f, 1}, Case{0.15f, 2}, Case{0.44f, 7}, Case{1.0f, 8}})
    {
        SIM_Neuron* debt = Global(SIM_Simulation::GLOBAL_EFFECTIVEDEBT);
        debt->Base = c.Effective;
        // The rating reads the global's value, so the new base has to be worked through first.
        debt->CalculateValue();
        // Passing true rates at once, without waiting for the second turn.
        Finance->ProcessCreditRating(true);
        EXPECT_EQ(Finance->CreditRating, c.Rating) << c.Effective;
    }
    EXPECT_EQ(Finance->GetCreditRatingName(), "CR_C"); // the key itself: the fixture has no text for it
    // There are nine ratings, 0 to 8, so 9 lies just past the end and has to give an empty name.
    Finance->CreditRating = 9;
    EXPECT_EQ(Finance->GetCreditRatingName(), "");
}

TEST_F(FinanceTest, MissingThresholdsRateEveryDebtC)
{
    float read[SIM_FinanceManager::NUM_RATINGS];
    std::copy(std::begin(Finance->CreditRatingThresholds), std::end(Finance->CreditRatingThresholds), read);
    // No debt lies strictly below a threshold of 0, so the search finds nothing and ends on the
    // last rating.
    for (float& threshold : Finance->CreditRatingThresholds)
        threshold = 0.0f;
    Finance->ProcessCreditRating(true);
    // This is a check that lets the case go on when it fails, so the thresholds are still put back
    // below.
    EXPECT_EQ(Finance->CreditRating, 8);
    // Read once per process: the next case of the process rates by the fixture's thresholds.
    std::copy(std::begin(read), std::end(read), Finance->CreditRatingThresholds);
}

TEST_F(FinanceTest, TheRatingIsReviewedEverySecondTurnAndAnnouncedWhenItMoves)
{
    AddGDP(0.5f);
    SIM_Event* Upgraded = AddEvent("CreditRatingUpgraded");
    SIM_Event* Downgraded = AddEvent("CreditRatingDowngraded");
    Finance->Debt = 100.0f; // effective 0.05: AAA
    Finance->ProcessDebt();
    Finance->ProcessCreditRating(true);
    ASSERT_EQ(Finance->CreditRating, 0);

    // NextTurn takes the balance as it stands and does not work it out again, so one setting holds
    // for both turns.
    Finance->Balance = -400.0f; // each turn adds 400 of debt: +0.2 effective
    Finance->NextTurn();        // turns since rating 0: no review yet
    EXPECT_FLOAT_EQ(Finance->Debt, 500.0f);
    EXPECT_EQ(Finance->CreditRating, 0);
    EXPECT_EQ(Finance->TurnsSinceRating, 1);
    Finance->NextTurn(); // reviewed: an effective debt of 0.45 is not below CC's 0.45, so C
    EXPECT_FLOAT_EQ(Finance->Debt, 900.0f);
    // The rating falls from 0 to 8 in one review, and this fires a single event, not one for each
    // step.
    EXPECT_EQ(Finance->CreditRating, 8);
    EXPECT_EQ(Finance->TurnsSinceRating, 0);
    EXPECT_TRUE(Downgraded->BTriggered);
    EXPECT_FALSE(Upgraded->BTriggered);

    Finance->Balance = 800.0f; // a surplus pays the debt off
    Finance->NextTurn();
    EXPECT_FLOAT_EQ(Finance->Debt, 100.0f);
    EXPECT_EQ(Finance->CreditRating, 8); // not reviewed in this turn
    Finance->NextTurn();
    EXPECT_FLOAT_EQ(Finance->Debt, -700.0f);
    EXPECT_EQ(Finance->CreditRating, 0);
    EXPECT_TRUE(Upgraded->BTriggered);
    // The forced rating at the start left the rating at 0, so it added no notice of its own.
    EXPECT_EQ(SIM_GetIssueManager()->Issues.size(), 2u); // each event's notice
}

TEST_F(FinanceTest, TheInterestRateFollowsTheWorldLevelAndTheRating)
{
    SIM_Neuron* world = Global(SIM_Simulation::GLOBAL_INTEREST_RATES);
    struct Case
    {
        float World;
        int Rating;
        float Rate;
    };
    // 0.02 + 0.08 x (world - 0.5 + (rating / 9)^2)
    for (const Case& c :
         {Case{0.5f, 0, 0.02f}, Case{1.0f, 0, 0.06f}, Case{0.5f, 8, 0.02f + 0.08f * 64.0f / 81.0f},
          Case{1.0f, 8, 0.06f + 0.08f * 64.0f / 81.0f}})
    {
        world->Base = c.World;
        Finance->CreditRating = c.Rating;
        Finance->ApplyInterestRateCalculations();
        EXPECT_NEAR(Finance->InterestRate, c.Rate, 1e-6) << c.World << " " << c.Rating;
    }
}

TEST_F(FinanceTest, SpentMoneyGoesStraightOntoTheDebt)
{
    Finance->Debt = 100.0f;
    Finance->Balance = -10.0f;
    Finance->SpendMoney(50.0f);
    EXPECT_FLOAT_EQ(Finance->Debt, 150.0f);
    // The balance must stay as it was, or the next turn would charge the 50 again. That turn adds
    // only the 10 of the deficit: 150 + 10 = 160.
    EXPECT_FLOAT_EQ(Finance->Balance, -10.0f);
    Finance->NextTurn();
    EXPECT_FLOAT_EQ(Finance->Debt, 160.0f);
}

TEST_F(FinanceTest, ANewGamesDebtHistoryFallsByTheDeficitEachQuarterBack)
{
    // This relies on the rate of 0 from SetUp. At 0.04 the debt of 500 would add 5 of interest to
    // each quarter's deficit.
    AddSituation(30.0f, 20.0f); // a deficit of 10 a quarter
    Finance->Debt = 500.0f;
    Finance->CalculateIncomeAndExpenditure();
    // UpdateHistory writes the newest quarter to place 0 first, and BackprojectData works back
    // from it: place 3 holds 500 - 3 x 10 = 470.
    Finance->UpdateHistory();
    Finance->BackprojectData();
    for (int i = 0; i < kFinanceHistory; ++i)
    {
        EXPECT_FLOAT_EQ(Finance->DebtHistory[i], 500.0f - 10.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(Finance->IncomeHistory[i], 20.0f) << i;
        EXPECT_FLOAT_EQ(Finance->ExpenditureHistory[i], 30.0f) << i;
    }
    EXPECT_FLOAT_EQ(Finance->Peak, 500.0f); // the debt beats a yearly spending of 120
    EXPECT_FALSE(Finance->HasMaintainedBalancedBudget());
}

TEST_F(FinanceTest, HistoriesMoveOnePlaceAndSetTheChartScale)
{
    // Every place is filled, so the balanced budget is judged on a full history. One later quarter
    // with a deficit is enough to end it.
    for (int quarter = 0; quarter < kFinanceHistory; ++quarter)
    {
        Finance->Income = 10.0f;
        Finance->Expenditure = 10.0f;
        Finance->Debt = 0.0f;
        Finance->UpdateHistory();
    }
    EXPECT_TRUE(Finance->HasMaintainedBalancedBudget()); // equal is balanced

    Finance->Income = 50.0f;
    Finance->Expenditure = 60.0f;
    Finance->Debt = 30.0f;
    Finance->InterestRate = 0.05f;
    Finance->UpdateHistory();
    EXPECT_FLOAT_EQ(Finance->IncomeHistory[0], 50.0f);
    EXPECT_FLOAT_EQ(Finance->IncomeHistory[1], 10.0f);
    EXPECT_FLOAT_EQ(Finance->InterestRateHistory[0], 0.05f);
    EXPECT_FLOAT_EQ(Finance->DebtHistory[0], 30.0f);
    EXPECT_FALSE(Finance->HasMaintainedBalancedBudget());

    Finance->CalculateHistoryPeak();
    // 60 x 4 = 240, more than the yearly income of 200 and the debt of 30.
    EXPECT_FLOAT_EQ(Finance->Peak, 240.0f); // yearly spending of the newest quarter
    // The scale leaves a tenth of room above the peak: 240 x 1.1 = 264 reaches the top.
    EXPECT_FLOAT_EQ(Finance->Scale(264.0f), 1.0f);
}

TEST_F(FinanceTest, AnEmptyChartScalesToZeroRatherThanNaN)
{
    Finance->CalculateHistoryPeak();
    ASSERT_FLOAT_EQ(Finance->Peak, 0.0f);
    // A peak of 0 would make these 0/0 and 10/0, so an empty chart gives 0 for whatever amount is
    // asked.
    EXPECT_FLOAT_EQ(Finance->Scale(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Finance->Scale(10.0f), 0.0f);
}

TEST_F(FinanceTest, InitialiseClearsTheGameButKeepsTheRateAndThresholds)
{
    Finance->Debt = 10.0f;
    Finance->CreditRating = 5;
    Finance->TurnsSinceRating = 1;
    Finance->IncomeHistory[3] = 4.0f;
    Finance->InterestRate = 0.07f;
    Finance->Initialise();
    EXPECT_FLOAT_EQ(Finance->Debt, 0.0f);
    EXPECT_EQ(Finance->CreditRating, 0);
    EXPECT_EQ(Finance->TurnsSinceRating, 0);
    EXPECT_FLOAT_EQ(Finance->IncomeHistory[3], 0.0f);
    EXPECT_FLOAT_EQ(Finance->InterestRate, 0.07f);
    EXPECT_FLOAT_EQ(Finance->CreditRatingThresholds[1], 0.15f); // read from the fixture's constants
}
} // namespace
