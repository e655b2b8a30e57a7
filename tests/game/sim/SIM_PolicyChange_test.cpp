// The policy-change road on a new game of the country data set: the capital check and charge, notch
// snapping, the change log's direction, refusals, cancelling and introducing.
#include "SIM_PolicyChange.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "SIM_Statistics.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <gtest/gtest.h>

namespace
{
// TaxCut: five notches (0, 0.25 .. 1), introduce 10, cancel 5, raise 3, lower 3; in force at
// 0.5 (the mission's 0.4 snapped). StatePension cannot be cancelled. HarbourDues belongs to
// another mission.
class PolicyChangeTest : public qvtest::SimTest
{
protected:
    // Starts a whole new game from the fixture's data. The mission has to be set before the game
    // is made, because the policies take their starting positions from it.
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        ClearMods();
        SIM_Mission* mission = SIM_GetMissions()->GetByName("Testland");
        ASSERT_NE(mission, nullptr);
        SIM_MissionSetup::SetMission(mission);
        SIM_GetGameplay()->MultithreadNewGame();
        TaxCut = SIM_GetPolicyManager()->GetPolicy("TaxCut");
        ASSERT_NE(TaxCut, nullptr);
        ASSERT_TRUE(TaxCut->BActive);
        // The mission asks for 0.4, which is 1.6 steps of 0.25 and rounds to 2 steps, so 0.5. The
        // tests below build on this position.
        ASSERT_FLOAT_EQ(Slider(TaxCut), 0.5f);
    }
    void TearDown() override
    {
        SimTest::TearDown();
        // The current mission is global and would otherwise carry over into the next test.
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // The slider's position lives in the policy's input neuron; the policy's own value is a
    // separate number.
    static float Slider(SIM_Policy* policy) { return policy->PPlayerInputNeuron->Value; }
    static void SetCapital(bool on, int points)
    {
        APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", on ? 1.0f : 0.0f);
        SIM_GetPoliticalCapital()->CurrentPoints = points;
    }
    // Returns the kinds of change logged for one policy, in the order of the log, so a test can
    // check both what was logged and in which order.
    static std::vector<SIM_ChangeEvent::CHANGETYPE> LoggedTypes(const std::string& name)
    {
        std::vector<SIM_ChangeEvent::CHANGETYPE> types;
        for (const SIM_ChangeEvent& event : SIM_GetChangelog()->Events)
            if (event.name == name) types.push_back(event.type);
        return types;
    }

    qvtest::InFolder Folder{qvtest::FixturePath("country")};
    SIM_Policy* TaxCut = nullptr;
};

using Types = std::vector<SIM_ChangeEvent::CHANGETYPE>;

TEST_F(PolicyChangeTest, AMoveIsSnappedCheckedAgainstCapitalChargedAndLogged)
{
    struct Case
    {
        const char* What;
        bool BCapital;
        int Points;
        float Asked;
        SIM_PolicyChange::RESULT Result;
        float Slider; // afterwards
        int PointsAfter;
        Types Logged;
    };
    // The snapping by hand: 0.8 is 3.2 steps of 0.25 and becomes 0.75, 0.125 is half a step and
    // becomes 0.25, 0.55 is 2.2 steps and becomes 0.5, where the slider already stands. A raise or
    // a lowering costs 3, so 10 points leave 7.
    const Case cases[] = {
        {"raise to the nearest notch",
         true,
         10,
         0.8f,
         SIM_PolicyChange::RESULT_DONE,
         0.75f,
         7,
         {SIM_ChangeEvent::SLIDER_RAISED}},
        {"lower, half a step rounds up",
         true,
         10,
         0.125f,
         SIM_PolicyChange::RESULT_DONE,
         0.25f,
         7,
         {SIM_ChangeEvent::SLIDER_LOWERED}},
        {"exactly the price",
         true,
         3,
         1.0f,
         SIM_PolicyChange::RESULT_DONE,
         1.0f,
         0,
         {SIM_ChangeEvent::SLIDER_RAISED}},
        {"short by one: back where it was", true, 2, 1.0f, SIM_PolicyChange::RESULT_NO_CAPITAL, 0.5f, 2, {}},
        {"capital off: free",
         false,
         0,
         0.0f,
         SIM_PolicyChange::RESULT_DONE,
         0.0f,
         0,
         {SIM_ChangeEvent::SLIDER_LOWERED}},
        {"the same notch: nothing", true, 10, 0.55f, SIM_PolicyChange::RESULT_UNCHANGED, 0.5f, 10, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        SIM_GetChangelog()->Clear();
        // SetSlider moves the slider without charge or log entry, so it can restore the start for
        // each row. The capital is set afterwards for the same reason: each row begins with
        // exactly its own points.
        TaxCut->SetSlider(0.5f);
        SetCapital(c.BCapital, c.Points);
        EXPECT_EQ(SIM_PolicyChange::Adjust(TaxCut, c.Asked), c.Result);
        EXPECT_FLOAT_EQ(Slider(TaxCut), c.Slider);
        EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, c.PointsAfter);
        EXPECT_EQ(LoggedTypes("TaxCut"), c.Logged);
    }
}

TEST_F(PolicyChangeTest, TheLogJudgesTheDirectionFromTheWindowsStartAsThePriceDoes)
{
    // The slider stood at 0.25 two turn changes ago and at 0.75 when the window opened: a move
    // to 0.5 pays the lowering price and is logged as a lowering.
    TaxCut->PPlayerInputNeuron->History[1] = 0.25f;
    TaxCut->SetSlider(0.75f);
    SIM_GetPoliticalCapital()->CurrentPoints = 10;
    // The lowering price is made unlike the raising price of 3, so the points left show which one
    // was charged: 6 after a lowering, 7 after a raise.
    TaxCut->LowerCost = 4;
    EXPECT_EQ(SIM_PolicyChange::Adjust(TaxCut, 0.5f), SIM_PolicyChange::RESULT_DONE);
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 6);
    EXPECT_EQ(LoggedTypes("TaxCut"), Types{SIM_ChangeEvent::SLIDER_LOWERED});
}

TEST_F(PolicyChangeTest, ChangesTheWindowsWouldNotOfferAreRefusedAndChangeNothing)
{
    SIM_PolicyManager* policies = SIM_GetPolicyManager();
    // Plenty of points, so that none of the refusals below can come from a lack of capital.
    SIM_GetPoliticalCapital()->CurrentPoints = 100;
    SIM_Policy* pension = policies->GetPolicy("StatePension");
    SIM_Policy* dues = policies->GetPolicy("HarbourDues");
    ASSERT_NE(pension, nullptr);
    ASSERT_NE(dues, nullptr);
    // Each refusal has its own result, and the policy's active state is checked along with it, as
    // a refused change must leave no trace.
    EXPECT_EQ(SIM_PolicyChange::Cancel(pension), SIM_PolicyChange::RESULT_NOT_CANCELLABLE);
    EXPECT_TRUE(pension->BActive);
    EXPECT_EQ(SIM_PolicyChange::Introduce(dues, 1.0f), SIM_PolicyChange::RESULT_NOT_ALLOWED);
    EXPECT_FALSE(dues->BActive);
    EXPECT_EQ(SIM_PolicyChange::Introduce(TaxCut, 1.0f), SIM_PolicyChange::RESULT_ACTIVE);
    EXPECT_EQ(SIM_PolicyChange::Adjust(dues, 1.0f), SIM_PolicyChange::RESULT_INACTIVE);

    SIM_GetPoliticalCapital()->CurrentPoints = 4; // the cancel price is 5
    EXPECT_EQ(SIM_PolicyChange::Cancel(TaxCut), SIM_PolicyChange::RESULT_NO_CAPITAL);
    EXPECT_TRUE(TaxCut->BActive);
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 4);
    // Covers all the refusals above at once: none of them may reach the log.
    EXPECT_TRUE(SIM_GetChangelog()->Events.empty());
}

TEST_F(PolicyChangeTest, CancellingAndIntroducingAgainPaysLogsAndCountsAFlipFlop)
{
    SIM_GetPoliticalCapital()->CurrentPoints = 20;
    // The count so far is kept, so the check at the end tests the increase and not an absolute
    // number.
    const float flipflops = SIM_GetStatistics()->GetStatistic("FLIPFLOPS");

    // The price of 5 leaves 15. A second cancel finds the policy inactive and is refused.
    EXPECT_EQ(SIM_PolicyChange::Cancel(TaxCut), SIM_PolicyChange::RESULT_DONE);
    EXPECT_FALSE(TaxCut->BActive);
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 15);
    EXPECT_EQ(SIM_PolicyChange::Cancel(TaxCut), SIM_PolicyChange::RESULT_INACTIVE);

    SIM_GetPoliticalCapital()->CurrentPoints = 9; // the introduce price is 10
    // One point short: the policy must stay out of force.
    EXPECT_EQ(SIM_PolicyChange::Introduce(TaxCut, 0.9f), SIM_PolicyChange::RESULT_NO_CAPITAL);
    EXPECT_FALSE(TaxCut->BActive);

    SIM_GetPoliticalCapital()->CurrentPoints = 10;
    // 0.9 is 3.6 steps and rounds to 4, the top notch of 1.0. The price takes exactly the 10
    // points there are.
    EXPECT_EQ(SIM_PolicyChange::Introduce(TaxCut, 0.9f), SIM_PolicyChange::RESULT_DONE);
    EXPECT_TRUE(TaxCut->BActive);
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 0);
    // Snapped, and in effect at once rather than over the policy's delay.
    EXPECT_FLOAT_EQ(Slider(TaxCut), 1.0f);
    EXPECT_FLOAT_EQ(TaxCut->Value, 1.0f);
    // The setting of a just-introduced policy is not a move of its own.
    EXPECT_EQ(LoggedTypes("TaxCut"),
              (Types{SIM_ChangeEvent::POLICY_CANCELLED, SIM_ChangeEvent::POLICY_INTRODUCED}));
    // Brought back in the turn it was cancelled: a flip-flop.
    EXPECT_FLOAT_EQ(SIM_GetStatistics()->GetStatistic("FLIPFLOPS"), flipflops + 1.0f);
}
} // namespace
