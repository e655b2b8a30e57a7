// Ten turns of a new game on the country data set: a situation that starts and ends, the debt
// and the credit rating, the finance histories, the world economy's cycle and the mission's
// policies, as the turn driver's jobs run them.
#include "SIM_Gameplay.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Changelog.h"
#include "SIM_FinanceManager.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_IssueManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
constexpr int kTurns = 10;

class TenTurnsTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        ClearMods();
        ASSERT_NE(PickMission("Testland"), nullptr);
        SIM_GetGameplay()->MultithreadNewGame();
    }
    void TearDown() override
    {
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // The rating the effective debt allows: the first threshold strictly above it.
    int RatingFor(float effective) const
    {
        for (int i = 0; i < SIM_FinanceManager::NUM_RATINGS; ++i)
            if (Finance->CreditRatingThresholds[i] > effective) return i;
        return SIM_FinanceManager::NUM_RATINGS - 1;
    }
    bool HasNotice(ISSUETYPE type, void* object) const
    {
        for (const SIM_Issue* issue : SIM_GetIssueManager()->Issues)
            if (issue->Type == type && issue->PObject == object) return true;
        return false;
    }
    // The quarter's spending less interest and policies: what the active situations cost.
    float SituationSpending() const
    {
        float policies = 0.0f;
        for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
            if (policy->BActive && policy->GetCost() > 0.0f) policies += policy->GetCost();
        return Finance->Expenditure - Finance->InterestPayment - policies;
    }

    // The lines of the error log reported from the country model's own code.
    std::string CountryModelErrors()
    {
        std::string errors;
        std::istringstream log(ErrorLog());
        for (std::string line; std::getline(log, line);)
            for (const char* source : {"SIM_Situation", "SIM_SimValue", "SIM_Finance", "SIM_GlobalEconomy",
                                       "SIM_Mission", "SIM_Issue", "SIM_Policy"})
                if (line.find(source) != std::string::npos) errors += line + "\n";
        return errors;
    }

    qvtest::InFolder Folder{qvtest::FixturePath("country")};
    SIM_FinanceManager* Finance = SIM_GetFinanceManager();
    SIM_GlobalEconomy* Economy = SIM_GetGlobalEconomy();
};

TEST_F(TenTurnsTest, ANewGameStartsFromTheMissionWithNothingToReport)
{
    // The tourist boom starts in the warm-up passes; what they report is dropped with them.
    EXPECT_TRUE(SIM_GetSituationsManager()->GetSituation("TouristBoom")->BActive);
    EXPECT_TRUE(SIM_GetIssueManager()->Issues.empty());
    EXPECT_TRUE(SIM_GetChangelog()->Events.empty());
    EXPECT_FLOAT_EQ(Economy->Phase, 0.75f);
    EXPECT_FLOAT_EQ(Economy->CycleLength, 2.0f);

    // The mission's policies, and its restricted ones: tolls exist only in Testland, harbour
    // dues only elsewhere, uncancellable or not; the state pension is forced in.
    SIM_PolicyManager* policies = SIM_GetPolicyManager();
    EXPECT_TRUE(policies->GetPolicy("RoadTolls")->BActive);
    EXPECT_TRUE(policies->GetPolicy("TaxCut")->BActive);
    EXPECT_TRUE(policies->GetPolicy("StatePension")->BActive);
    EXPECT_FALSE(policies->GetPolicy("HarbourDues")->BActive);

    // The budget's past: the present figures, and the debt run back by each quarter's balance.
    EXPECT_GT(Finance->Debt, 400.0f); // the starting debt and a first deficit
    EXPECT_FLOAT_EQ(Finance->DebtHistory[0], Finance->Debt);
    for (int i = 1; i < kFinanceHistory; ++i)
    {
        EXPECT_FLOAT_EQ(Finance->DebtHistory[i], Finance->DebtHistory[i - 1] + Finance->IncomeHistory[i] -
                                                     Finance->ExpenditureHistory[i])
            << i;
        EXPECT_FLOAT_EQ(Finance->IncomeHistory[i], Finance->Income) << i;
    }
    EXPECT_EQ(Finance->CreditRating,
              RatingFor(SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT]->Value));
    // Other areas' data (voters, ministers, dilemmas) are not part of this set; the country
    // model's own files read cleanly.
    EXPECT_EQ(CountryModelErrors(), "");
}

TEST_F(TenTurnsTest, TenTurnsMoveTheSituationTheDebtTheRatingAndTheWorld)
{
    SIM_SimValue* unrest = SIM_GetSimValueManager()->GetSimValue("Unrest");
    SIM_Situation* strike = SIM_GetSituationsManager()->GetSituation("GeneralStrike");
    ASSERT_NE(unrest, nullptr);
    ASSERT_NE(strike, nullptr);
    ASSERT_FALSE(strike->BActive);
    SIM_Neuron* effectiveDebt = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT];
    SIM_Neuron* world = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY];

    // The unrest the country goes through, set before each turn: the strike's value follows it in
    // that turn and the strike switches on that value at the start of the next one.
    const float unrestBefore[kTurns] = {0.0f, 0.5f, 0.5f, 0.3f, 0.3f, 0.29f, 0.0f, 0.0f, 0.0f, 0.0f};
    const bool strikeAfter[kTurns] = {false, false, true, true, true, true, false, false, false, false};
    bool wrapped = false;
    int reviews = 0;
    int ratingChanges = 0;
    for (int turn = 0; turn < kTurns; ++turn)
    {
        SCOPED_TRACE(turn);
        const float debt = Finance->Debt;
        const float balance = Finance->Balance;
        const float debtHistory = Finance->DebtHistory[0];
        const int rating = Finance->CreditRating;
        const bool review = Finance->TurnsSinceRating > 0;
        const float phase = Economy->Phase;
        const std::size_t records = SIM_GetChangelog()->Events.size();
        unrest->Base = unrestBefore[turn];

        SIM_GetGameplay()->MultithreadNextTurn();

        // The situation, its notices and its change records.
        EXPECT_EQ(strike->BActive, strikeAfter[turn]);
        const bool started = strikeAfter[turn] && (turn == 0 || !strikeAfter[turn - 1]);
        const bool ended = !strikeAfter[turn] && turn > 0 && strikeAfter[turn - 1];
        EXPECT_EQ(HasNotice(ISSUE_SITSTART, strike), started);
        EXPECT_EQ(HasNotice(ISSUE_SITEND, strike), ended);
        const std::vector<SIM_ChangeEvent>& log = SIM_GetChangelog()->Events;
        ASSERT_EQ(log.size(), records + (started || ended ? 1 : 0));
        if (started || ended)
        {
            EXPECT_EQ(log.back().type,
                      started ? SIM_ChangeEvent::SITUATION_STARTED : SIM_ChangeEvent::SITUATION_ENDED);
            EXPECT_EQ(log.back().name, "GeneralStrike");
            EXPECT_EQ(log.back().turn, turn);
        }
        EXPECT_NEAR(SituationSpending(), strike->BActive ? 40.0f : 0.0f, 1e-3);

        // The debt moves by the last quarter's balance, and this quarter pays interest on it.
        EXPECT_FLOAT_EQ(Finance->Debt, debt - balance);
        EXPECT_FLOAT_EQ(Finance->InterestPayment, Finance->Debt * Finance->InterestRate * 0.25f);
        EXPECT_FLOAT_EQ(Finance->Balance, Finance->Income - Finance->Expenditure);
        EXPECT_FLOAT_EQ(Finance->DebtHistory[0], Finance->Debt);
        EXPECT_FLOAT_EQ(Finance->DebtHistory[1], debtHistory);
        EXPECT_FLOAT_EQ(Finance->IncomeHistory[0], Finance->Income);
        EXPECT_FLOAT_EQ(Finance->ExpenditureHistory[0], Finance->Expenditure);
        EXPECT_FLOAT_EQ(Finance->InterestRateHistory[0], Finance->InterestRate);

        // The rating is looked at every second turn only.
        if (review)
        {
            ++reviews;
            EXPECT_EQ(Finance->CreditRating, RatingFor(effectiveDebt->Value));
            EXPECT_EQ(Finance->TurnsSinceRating, 0);
            if (Finance->CreditRating != rating) ++ratingChanges;
        }
        else
        {
            EXPECT_EQ(Finance->CreditRating, rating);
            EXPECT_EQ(Finance->TurnsSinceRating, 1);
        }

        // The world moves an eighth of its cycle and wraps only past one.
        const float expected = phase + 0.125f > 1.0f ? phase + 0.125f - 1.0f : phase + 0.125f;
        wrapped = wrapped || expected < phase;
        EXPECT_NEAR(Economy->Phase, expected, 1e-6);
        const float wave = 0.5f * std::sin(Economy->Phase * 6.2831853f);
        EXPECT_NEAR(world->Base, wave, std::fabs(wave) * 0.1f + 1e-5);
    }
    EXPECT_EQ(SIM_GetGameplay()->CurrentTurn, kTurns);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(reviews, kTurns / 2);
    EXPECT_GT(ratingChanges, 0); // the deficit costs the country its rating
    EXPECT_EQ(SIM_GetChangelog()->Events.size(), 2u);
    EXPECT_EQ(SIM_GetChangelog()->Events[0].targets, std::vector<std::string>{"GDP"});
    EXPECT_EQ(SIM_GetMissions()->GetCurrent()->GetGUIAmount(1500.0f), "$1.50 Bn");
}
} // namespace
