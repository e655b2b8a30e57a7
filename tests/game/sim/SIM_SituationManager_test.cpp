// Situations: reading the table, switching on at the start threshold and off below the stop
// threshold with their notices and change records, the restore of a saved one, and their money.
#include "SIM_SituationManager.h"

#include "QVCountryFixture.h"
#include "SIM_Changelog.h"
#include "SIM_IssueManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks when a situation switches on and off and what each switch leaves behind. SetUp reads
// groups, statistics and situations, resolves the links, keeps GeneralStrike in Strike and empties
// the change log and the issues so that counts start at zero. Tests then write Strike's Value by
// hand and call NextTurn, which holds it against the two thresholds. A switch moves the situation
// into or out of its group's list, posts a notice and adds a change record.
class SituationTest : public qvtest::CountryTest
{
protected:
    void SetUp() override
    {
        CountryTest::SetUp();
        SIM_GetPolicyGroupManager()->Initialise();
        SIM_GetSimValueManager()->Initialise();
        Situations->Initialise();
        // Both tables are read before either is linked, because the strike takes input from the
        // statistic Unrest and acts on the statistic GDP.
        SIM_GetSimValueManager()->ResolveConnections();
        Situations->ResolveConnections();
        Strike = Situations->GetSituation("GeneralStrike");
        ASSERT_NE(Strike, nullptr);
        SIM_GetChangelog()->Clear();
        SIM_GetIssueManager()->Release();
    }
    // Needs a situation whose PGroup is set; one with an unknown group, like Flood in the last
    // test, has none.
    static bool InGroup(SIM_Situation* situation)
    {
        const auto& list = situation->PGroup->Situations;
        return std::find(list.begin(), list.end(), situation) != list.end();
    }

    SIM_SituationManager* Situations = SIM_GetSituationsManager();
    SIM_Situation* Strike = nullptr;
};

TEST_F(SituationTest, ARowGivesAnInactiveSituationOutsideItsGroup)
{
    ASSERT_EQ(Situations->Situations.size(), 2u);
    EXPECT_EQ(Strike->GUIName, "General Strike");
    EXPECT_EQ(Strike->Description, "The unions have called out their members.");
    EXPECT_EQ(Strike->IconTexture, "icon_strike.dds");
    EXPECT_EQ(Strike->Extra, "strike");
    EXPECT_EQ(Strike->EndMessage, "The strike is over.");
    EXPECT_FALSE(Strike->BGood);
    EXPECT_TRUE(Situations->GetSituation("TouristBoom")->BGood);
    EXPECT_FLOAT_EQ(Strike->StartThreshold, 0.5f);
    EXPECT_FLOAT_EQ(Strike->StopThreshold, 0.3f);
    EXPECT_EQ(Strike->Type, NEURON_SITUATION);
    EXPECT_FALSE(Strike->BActive);
    EXPECT_FLOAT_EQ(Strike->Min, 0.0f);
    EXPECT_FLOAT_EQ(Strike->Max, 1.0f);
    ASSERT_NE(Strike->PGroup, nullptr);
    EXPECT_EQ(Strike->PGroup->Name, "Welfare");
    // PGroup is known from loading on, but the group's own list holds a situation only while it is
    // active.
    EXPECT_FALSE(InGroup(Strike));
    // The cost and income cells are scanned with the connections but link nothing.
    ASSERT_EQ(Strike->Inputs.size(), 1u);
    EXPECT_EQ(Strike->Inputs.front()->PHost->Name, "Unrest");
    ASSERT_EQ(Strike->Outputs.size(), 1u);
    EXPECT_EQ(Strike->Outputs.front()->PTarget->Name, "GDP");
}

TEST_F(SituationTest, ItStartsAtTheStartThresholdAndEndsOnlyBelowTheStopThreshold)
{
    struct Step
    {
        float Value;
        bool Active;
        int Notices; // of this step
        int Records; // change records so far
    };
    // The gap between 0.5 and 0.3 stops flickering. At exactly 0.3 the strike stays on, 0.29 ends
    // it, and 0.4 does not bring it back because a new start needs 0.5 again.
    const Step steps[] = {{0.49f, false, 0, 0}, {0.5f, true, 1, 1},   {0.9f, true, 0, 1},
                          {0.3f, true, 0, 1},   {0.29f, false, 1, 2}, {0.4f, false, 0, 2}};
    for (const Step& step : steps)
    {
        // Issues are reset for every step, so Notices counts one step, while the change log is
        // left to grow, so Records is a running total.
        SIM_GetIssueManager()->Initialise();
        Strike->Value = step.Value;
        Situations->NextTurn();
        EXPECT_EQ(Strike->BActive, step.Active) << step.Value;
        EXPECT_EQ(Strike->ActiveHistory[0], step.Active) << step.Value;
        EXPECT_EQ(InGroup(Strike), step.Active) << step.Value;
        EXPECT_EQ(static_cast<int>(SIM_GetIssueManager()->Issues.size()), step.Notices) << step.Value;
        EXPECT_EQ(static_cast<int>(SIM_GetChangelog()->Events.size()), step.Records) << step.Value;
    }
    const std::vector<SIM_ChangeEvent>& log = SIM_GetChangelog()->Events;
    EXPECT_EQ(log[0].type, SIM_ChangeEvent::SITUATION_STARTED);
    EXPECT_EQ(log[1].type, SIM_ChangeEvent::SITUATION_ENDED);
    EXPECT_EQ(log[0].name, "GeneralStrike");
    // The record names the neurons that the situation's outputs reach, which here is the single
    // link to GDP.
    EXPECT_EQ(log[0].targets, std::vector<std::string>{"GDP"});
}

TEST_F(SituationTest, StartingAndEndingLeaveTheirNoticesWithTheIcon)
{
    Strike->Value = 0.6f;
    Situations->NextTurn();
    Strike->Value = 0.0f;
    Situations->NextTurn();
    const std::list<SIM_Issue*>& issues = SIM_GetIssueManager()->Issues;
    // The issues are not reset between the two turns, so the start notice is at the front and the
    // end notice at the back.
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues.front()->Type, ISSUE_SITSTART);
    EXPECT_EQ(issues.back()->Type, ISSUE_SITEND);
    EXPECT_EQ(issues.front()->PObject, Strike);
    EXPECT_EQ(issues.back()->Texture, "icon_strike.dds");
}

TEST_F(SituationTest, SwitchingTwiceTheSameWayIsHarmless)
{
    Strike->Deactivate(); // not active: no notice
    EXPECT_TRUE(SIM_GetIssueManager()->Issues.empty());
    Strike->Activate();
    // The first Activate must pass the check, so that the assertion found after the second call
    // belongs to that call.
    EXPECT_FALSE(Asserted("!BActive"));
    Strike->Activate(); // reported, and the game goes on
    EXPECT_TRUE(Asserted("!BActive"));
    EXPECT_TRUE(Strike->BActive);
}

TEST_F(SituationTest, ASavedActiveSituationComesBackWithoutNoticeOrRecord)
{
    // Set by hand so that a write by LoadAsActive would show. The restore switches the situation
    // on and files it in its group but leaves the history alone.
    Strike->ActiveHistory[0] = false;
    Strike->LoadAsActive();
    EXPECT_TRUE(Strike->BActive);
    EXPECT_TRUE(InGroup(Strike));
    EXPECT_FALSE(Strike->ActiveHistory[0]);
    EXPECT_TRUE(SIM_GetIssueManager()->Issues.empty());
    EXPECT_TRUE(SIM_GetChangelog()->Events.empty());
}

TEST_F(SituationTest, ItsMoneyIsTheTablesWhateverItsValue)
{
    // Cost and income are flat amounts: the strike costs 40 at value 0 as well as at 1, with no
    // scaling by strength.
    for (float value : {0.0f, 0.5f, 1.0f})
    {
        Strike->Value = value;
        EXPECT_FLOAT_EQ(Strike->GetCost(), 40.0f) << value;
        EXPECT_FLOAT_EQ(Strike->GetIncome(), 0.0f) << value;
        EXPECT_FLOAT_EQ(Situations->GetSituation("TouristBoom")->GetIncome(), 25.0f) << value;
    }
}

TEST_F(SituationTest, ARowWithAnUnknownGroupIsReportedAndWorksWithoutOne)
{
    const std::string file = Work / "situations.csv";
    ASSERT_TRUE(
        qvtest::WriteFile(file, "#,Flood,Flood,Water everywhere.,Harbours,icon_flood.dds,,,0,0.5,0.2,5,0\n"));
    // The row sets a start threshold of 0.5 and a stop threshold of 0.2, so 0.5 below switches
    // Flood on and 0.1 switches it off.
    Situations->InitialiseFromFile(file);
    SIM_Situation* flood = Situations->GetSituation("Flood");
    ASSERT_NE(flood, nullptr);
    EXPECT_TRUE(Asserted("PGroup"));
    EXPECT_EQ(flood->PGroup, nullptr);
    flood->Value = 0.5f;
    // Both switches normally touch the group's list, so each has to cope with a null PGroup.
    flood->NextTurn();
    EXPECT_TRUE(flood->BActive);
    flood->Value = 0.1f;
    flood->NextTurn();
    EXPECT_FALSE(flood->BActive);
}
} // namespace
