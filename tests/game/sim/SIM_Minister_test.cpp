// Tests of a minister: effectiveness, loyalty drift, warnings, sympathies, posts and their
// grudges, resignation, dismissal, political capital and names.
#include "QVCabinetFixture.h"

#include "SIM_Changelog.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_NeuralEffect.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using qvtest::CabinetTest;

using MinisterTest = CabinetTest;

// Puts ministers into a chosen state and checks what a single call does to them and around them.
// The usual path is NewMinister, then Appoint for a post, then fields written directly, then the
// method under test; its effects are read from the minister and from the global issue, grudge,
// changelog and pool managers. Where a table of cases reuses one minister, each case sets the
// fields it depends on. The expected numbers follow the fixture's constants, and changing those
// means working them out again.
TEST_F(MinisterTest, EffectivenessAndMultiplierFollowExperienceTimesSuitability)
{
    struct Case
    {
        float experience, suitability, effectiveness, multiplier;
    };
    // With e = experience x suitability, the effectiveness is 0.2 + 0.8 x e and the multiplier 0.8
    // + 0.4 x e. The third case gives 0.2 + 0.2 = 0.4 and 0.8 + 0.1 = 0.9.
    const Case cases[] = {
        {0.0f, 0.7f, 0.2f, 0.8f}, // a novice, whatever the suitability
        {1.0f, 1.0f, 1.0f, 1.2f},
        {0.5f, 0.5f, 0.4f, 0.9f}, // e = 0.25
        {1.0f, 0.0f, 0.2f, 0.8f},
    };
    SIM_Minister* minister = NewMinister();
    SIM_PolicyGroup* economy = Department("Economy");
    Appoint(minister, economy);
    for (const Case& c : cases)
    {
        minister->Experience = c.experience;
        for (auto& entry : minister->Suitabilities)
            if (entry.PGroup == economy) entry.Suitability = c.suitability;
        // Writing the fields does not recompute anything, so the call is needed before the results
        // are read.
        minister->CalculateEffectiveness();
        EXPECT_NEAR(minister->Effectiveness, c.effectiveness, 1e-6) << c.experience << " " << c.suitability;
        EXPECT_NEAR(minister->EffectMultiplier, c.multiplier, 1e-6) << c.experience << " " << c.suitability;
    }
}

TEST_F(MinisterTest, ADepartmentWithoutASuitabilityIsReportedAndCountsAsZero)
{
    SIM_Minister* minister = NewMinister();
    SIM_PolicyGroup* economy = Department("Economy");
    minister->Suitabilities.clear();
    // Full experience, so that the lowest effectiveness can only come from the suitability.
    minister->Experience = 1.0f;
    Appoint(minister, economy);
    EXPECT_TRUE(BoxShown("Suitability not found"));
    EXPECT_FLOAT_EQ(minister->Effectiveness, 0.2f);
    EXPECT_FLOAT_EQ(minister->EffectMultiplier, 0.8f);
}

TEST_F(MinisterTest, LoyaltyDriftsWithTheFavouredGroupsMood)
{
    // Fixture constants: gain threshold 0.6 + 0.1 x, drop threshold 0.4 - 0.1 x (x experience),
    // gain 0.04, drop 0.02, inevitable loss 0.01 x (difficulty x 0.5 + 0.75).
    struct Case
    {
        const char* what;
        float value, experience, volatility, difficulty, loyalty, expected;
    };
    // A gain leaves out the inevitable loss: the first case ends at 0.54, not 0.53. The losses
    // scale with volatility as the gain does, so the seventh case, still above its drop threshold
    // of 0.3, loses 0.01 x 2 and ends at 0.48. At difficulty 1 the loss is 0.01 x 1.25 = 0.0125,
    // which gives 0.4875.
    const Case cases[] = {
        {"content groups gain", 0.8f, 0.0f, 1.0f, 0.5f, 0.5f, 0.54f},
        {"gain scales with volatility", 0.8f, 0.0f, 2.0f, 0.5f, 0.5f, 0.58f},
        {"experience raises the gain threshold", 0.65f, 1.0f, 1.0f, 0.5f, 0.5f, 0.49f},
        {"between the thresholds only the inevitable loss", 0.5f, 0.0f, 1.0f, 0.5f, 0.5f, 0.49f},
        {"harder games wear loyalty faster", 0.5f, 0.0f, 1.0f, 1.0f, 0.5f, 0.4875f},
        {"below the drop threshold both losses", 0.2f, 0.0f, 1.0f, 0.5f, 0.5f, 0.47f},
        {"experience lowers the drop threshold", 0.35f, 1.0f, 2.0f, 0.5f, 0.5f, 0.48f},
        {"clamped at 1", 0.9f, 0.0f, 1.0f, 0.5f, 0.99f, 1.0f},
        {"clamped at 0", 0.0f, 0.0f, 1.0f, 0.5f, 0.01f, 0.0f},
    };
    SIM_Minister* minister = NewMinister();
    for (const Case& c : cases)
    {
        minister->Value = c.value;
        minister->Experience = c.experience;
        minister->Volatility = c.volatility;
        minister->Loyalty = c.loyalty;
        SIM_GetMissionOptions()->difficulty = c.difficulty;
        minister->ProcessLoyalty();
        EXPECT_NEAR(minister->Loyalty, c.expected, 1e-5) << c.what;
    }
}

TEST_F(MinisterTest, AMinisterWithoutAPostDoesNotChangeInATurn)
{
    SIM_Minister* minister = NewMinister();
    minister->Loyalty = 0.1f; // would resign and be warned in a post
    const float experience = minister->Experience;
    // Late enough for a warning, which can come from turn 4 on, so the missing notice is due to
    // the missing post.
    SIM_GetGameplay()->CurrentTurn = 10;
    minister->NextTurn();
    EXPECT_FLOAT_EQ(minister->Loyalty, 0.1f);
    EXPECT_FLOAT_EQ(minister->Experience, experience);
    EXPECT_TRUE(SIM_GetMinisters()->PendingResignations.empty());
    EXPECT_TRUE(SIM_GetIssueManager()->Issues.empty());
}

TEST_F(MinisterTest, ATurnInOfficeAddsExperienceAndRecomputesEffectiveness)
{
    SIM_Minister* minister = NewMinister();
    Appoint(minister, Department("Welfare"));
    // Close enough to the top that one turn's gain reaches the limit of 1.
    minister->Experience = 0.98f;
    minister->Loyalty = 0.8f;
    minister->NextTurn();
    EXPECT_FLOAT_EQ(minister->Experience, 1.0f);
    // With experience at 1 the formula shrinks to suitability x 0.8 + 0.2. A result still based on
    // 0.98 would be lower, so the experience has to be raised before the effectiveness is
    // computed.
    EXPECT_NEAR(minister->Effectiveness, minister->GetSuitability(Department("Welfare")) * 0.8f + 0.2f, 1e-6);
}

TEST_F(MinisterTest, LowLoyaltyNoticesComeAtMostEveryFourTurns)
{
    SIM_Minister* minister = NewMinister();
    Appoint(minister, Department("Economy"));
    // Between the resignation threshold (0.2) and the low-loyalty mark (0.3): warned, never resigning.
    struct Step
    {
        int turn;
        bool warned;
    };
    // A notice needs four turns since the last one, and a new minister behaves as if last warned
    // at turn 0: turn 4 warns, turn 7 is only three turns later and stays quiet, turn 8 warns
    // again.
    const Step steps[] = {{3, false}, {4, true}, {7, false}, {8, true}, {12, true}};
    for (const Step& step : steps)
    {
        SIM_GetIssueManager()->Release();
        SIM_GetGameplay()->CurrentTurn = step.turn;
        minister->Loyalty = 0.25f;
        // Called directly rather than through NextTurn, so the loyalty does not drift before it is
        // judged.
        minister->ConsiderResignation();
        ASSERT_EQ(SIM_GetIssueManager()->Issues.size(), step.warned ? 1u : 0u) << "turn " << step.turn;
        if (step.warned)
        {
            EXPECT_EQ(SIM_GetIssueManager()->Issues.front()->Type, ISSUE_MINISTER_LOYALTY);
            EXPECT_EQ(SIM_GetIssueManager()->Issues.front()->PObject, minister);
            EXPECT_EQ(minister->LastWarningTurn, step.turn);
        }
    }
    EXPECT_TRUE(SIM_GetMinisters()->PendingResignations.empty());
}

TEST_F(MinisterTest, AMinisterWhoseResignationChanceSucceedsAsksToResignAndIsNotWarned)
{
    SIM_Minister* minister = NewMinister();
    Appoint(minister, Department("Economy"));
    // Two turns since the last resignation are enough for a request to be taken.
    SIM_GetMinisters()->TurnsSinceResignation = 2;
    // A notice would be due by turn 9, so the empty issue list shows that the request takes its
    // place.
    SIM_GetGameplay()->CurrentTurn = 9;
    minister->Loyalty = 0.1f; // below the threshold, and the fixture's chance is 1
    minister->ConsiderResignation();
    // The request only waits here; the pool's NextTurn lets at most one minister go and clears the
    // list.
    EXPECT_EQ(SIM_GetMinisters()->PendingResignations, std::list<SIM_Minister*>{minister});
    EXPECT_TRUE(SIM_GetIssueManager()->Issues.empty());
}

TEST_F(MinisterTest, TheTwoFavouredGroupsDifferAndFeedTheMinisterWithTwoDecimalInputs)
{
    // Twenty ministers, so that a clash between the two picks would have many chances to show.
    for (int i = 0; i < 20; ++i)
    {
        SIM_Minister* minister = NewMinister();
        ASSERT_NE(minister->PSympathyGroup1, nullptr);
        ASSERT_NE(minister->PSympathyGroup2, nullptr);
        EXPECT_NE(minister->PSympathyGroup1, minister->PSympathyGroup2);
        ASSERT_EQ(minister->Inputs.size(), 2u);
        EXPECT_NE(minister->GetInputFromHost(minister->PSympathyGroup1), nullptr);
        EXPECT_NE(minister->GetInputFromHost(minister->PSympathyGroup2), nullptr);
        // "MINISTER_SYMPATHY_INPUT" is 0.254 in the fixture: only two decimals count.
        for (SIM_NeuralEffect* input : minister->Inputs)
            EXPECT_FLOAT_EQ(input->PredictEffectFromInput(1.0f), 0.25f);
    }
    SIM_Minister* minister = Pool().back();
    minister->PSympathyGroup1->Value = 0.4f;
    minister->PSympathyGroup2->Value = -0.2f;
    // The moods reach the minister's inputs through UpdateOutputs, so it has to run before
    // CalculateValue. The result is 0.5 + 0.1 - 0.05 = 0.55.
    minister->PSympathyGroup1->UpdateOutputs();
    minister->PSympathyGroup2->UpdateOutputs();
    EXPECT_NEAR(minister->CalculateValue(), 0.5f + 0.25f * 0.4f - 0.25f * 0.2f, 1e-5);
    EXPECT_TRUE(minister->Sympathises(minister->PSympathyGroup2));
    EXPECT_FALSE(minister->Sympathises(nullptr));
}

// A mod's data filled the effect pool before a save's ministers are loaded: each goes without
// the links the pool refuses, which the pool's one report covers; nothing asserts.
TEST_F(MinisterTest, AMinisterLoadedIntoAFullPoolGoesWithoutHisSympathyLinksQuietly)
{
    SIM_Minister* minister = NewMinister();
    minister->DeleteMidSimulation(); // a loaded minister has no links yet
    SIM_GetSimulation()->AddNeuron(minister);
    SIM_NeuralFactory* pool = SIM_GetNeuralFactory();
    // Takes whatever slots are left, so both links that PostLoad asks for are refused; the single
    // box below shows that two refusals make one report.
    while (!pool->IsFull())
        pool->CreateEffect();
    minister->PostLoad();
    EXPECT_TRUE(minister->Inputs.empty());
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text.rfind("Neural effect pool full, effects left out", 0), 0u)
        << Boxes.Boxes[0].Text;
    EXPECT_EQ(ErrorLog().find("Assertion failure"), std::string::npos) << ErrorLog();
}

TEST_F(MinisterTest, APostBringsTwoHeldSympathyGrudgesThatLeaveWithIt)
{
    SIM_Minister* minister = NewMinister();
    SIM_PolicyGroup* transport = Department("Transport");
    Appoint(minister, transport);
    EXPECT_EQ(minister->Status, SIM_Minister::STATUS_CABINET);
    ASSERT_NE(minister->PSympathyGrudge1, nullptr);
    ASSERT_NE(minister->PSympathyGrudge2, nullptr);
    const SIM_Grudge* grudges[] = {minister->PSympathyGrudge1, minister->PSympathyGrudge2};
    const SIM_VoterType* groups[] = {minister->PSympathyGroup1, minister->PSympathyGroup2};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(grudges[i]->BHeld);
        EXPECT_EQ(grudges[i]->GUIName, minister->FullName);
        EXPECT_EQ(grudges[i]->Target, groups[i]->Name);
        EXPECT_FLOAT_EQ(grudges[i]->Value, 0.05f);
        EXPECT_FLOAT_EQ(grudges[i]->Decay, 1.0f);
    }
    EXPECT_TRUE(SIM_GetMinisters()->IsMinisterialGrudge(minister->PSympathyGrudge1));
    EXPECT_FALSE(SIM_GetMinisters()->IsMinisterialGrudge(nullptr));

    // Even a boost small enough to count as spent stays while the minister holds it.
    minister->PSympathyGrudge1->Value = 0.005f;
    // The manager removes spent grudges in its turn; BHeld keeps these two in the list, and so
    // keeps the minister's pointers to them valid.
    SIM_GetGrudgeManager()->NextTurn();
    EXPECT_EQ(SIM_GetGrudgeManager()->Grudges.size(), 2u);

    minister->Reshuffle();
    EXPECT_EQ(minister->Status, SIM_Minister::STATUS_AVAILABLE);
    EXPECT_EQ(transport->PMinister, nullptr);
    // The pointers are cleared together with the grudges; one left behind would refer to a grudge
    // that is no longer in the list.
    EXPECT_EQ(minister->PSympathyGrudge1, nullptr);
    EXPECT_EQ(minister->PSympathyGrudge2, nullptr);
    EXPECT_TRUE(SIM_GetGrudgeManager()->Grudges.empty());
}

TEST_F(MinisterTest, ResigningLeavesTheEventNoticeAGrudgeAndLessLoyalColleagues)
{
    struct Case
    {
        float groupMood;
        const char* description;
    };
    const Case cases[] = {{0.0f, "quits as Chancellor, calm."}, {-0.5f, "quits as Chancellor, angry."}};
    for (const Case& c : cases)
    {
        // The colleague of the first case still holds Welfare, so the posts are emptied before the
        // second.
        for (SIM_Minister* minister : InCabinet())
            minister->Reshuffle();
        SIM_Minister* leaving = NewMinister();
        SIM_Minister* staying = NewMinister();
        SIM_Minister* outside = NewMinister();
        Appoint(leaving, Department("Economy"));
        Appoint(staying, Department("Welfare"));
        staying->Loyalty = 0.5f;
        outside->Loyalty = 0.5f;
        // The mood picks the wording: 0 gives the calm text and -0.5 the angry one. It is set on
        // the second group, while the grudge checked below is aimed at the first.
        leaving->PSympathyGroup2->Value = c.groupMood;
        SIM_GetIssueManager()->Release();

        leaving->Resign();

        ASSERT_EQ(SIM_GetIssueManager()->Issues.size(), 1u);
        const SIM_Issue* notice = SIM_GetIssueManager()->Issues.front();
        EXPECT_EQ(notice->Type, ISSUE_EVENT);
        EXPECT_EQ(notice->DynName, "Resignation of the Chancellor");
        EXPECT_EQ(notice->DynDesc, leaving->FullName + " " + c.description);
        EXPECT_EQ(leaving->Status, SIM_Minister::STATUS_RESIGNED);
        EXPECT_EQ(leaving->PCurrentJob, nullptr);
        EXPECT_EQ(Department("Economy")->PMinister, nullptr);
        EXPECT_EQ(leaving->PSympathyGrudge1, nullptr);

        // Searched by his full name, so the grudge left by the first case's minister is not
        // counted.
        const std::vector<SIM_Grudge*> grudge = GrudgesNamed("Resignation of " + leaving->FullName);
        ASSERT_EQ(grudge.size(), 1u);
        EXPECT_EQ(grudge[0]->GUIName, grudge[0]->Name);
        EXPECT_EQ(grudge[0]->Target, leaving->PSympathyGroup1->Name);
        EXPECT_FLOAT_EQ(grudge[0]->Value, -0.1f);
        EXPECT_FLOAT_EQ(grudge[0]->Decay, 0.8f);

        // A colleague in post loses 0.05, from 0.5 to 0.45; a minister without a post loses
        // nothing.
        EXPECT_FLOAT_EQ(staying->Loyalty, 0.45f);
        EXPECT_FLOAT_EQ(outside->Loyalty, 0.5f);
        // In the second case the first one's record is in the changelog as well, so the latest is
        // asked for.
        const SIM_ChangeEvent* record = SIM_GetChangelog()->GetLastEvent(SIM_ChangeEvent::MINISTER_RESIGNED);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->name, leaving->FullName);
    }
}

TEST_F(MinisterTest, FiringRunsTheScriptLeavesAGrudgeAndTopsUpThePool)
{
    // Every other minister holds a post, so the vacancy outnumbers the available ministers.
    std::vector<SIM_Minister*> cabinet;
    for (SIM_PolicyGroup* department : SIM_GetPolicyGroupManager()->Groups)
    {
        cabinet.push_back(NewMinister());
        Appoint(cabinet.back(), department);
        cabinet.back()->Loyalty = 0.05f;
    }
    // The first department in the list is the Economy, as the check on its empty post below
    // expects.
    SIM_Minister* fired = cabinet.front();
    SIM_GetIssueManager()->AddIssue(fired, ISSUE_MINISTER_LOYALTY);
    // Counted with the whole cabinet in the pool. The sacked minister stays in it, so one newcomer
    // makes before + 1.
    const size_t before = Pool().size();

    fired->Fire();

    EXPECT_EQ(fired->Status, SIM_Minister::STATUS_FIRED);
    EXPECT_EQ(Department("Economy")->PMinister, nullptr);
    EXPECT_TRUE(SIM_GetIssueManager()->Issues.empty()); // his warning went with the post
    EXPECT_EQ(GrudgesNamed("_hidden_").size(), 1u);     // from "fire_minister.txt"
    const std::vector<SIM_Grudge*> grudge = GrudgesNamed("Sacking of " + fired->FullName);
    ASSERT_EQ(grudge.size(), 1u);
    EXPECT_EQ(grudge[0]->Target, fired->PSympathyGroup1->Name);
    EXPECT_FLOAT_EQ(grudge[0]->Value, -0.15f);
    EXPECT_FLOAT_EQ(grudge[0]->Decay, 0.7f);
    // Starts at 1 to leave out the sacked minister, whose own loyalty stays at 0.05.
    for (size_t i = 1; i < cabinet.size(); ++i)
        EXPECT_FLOAT_EQ(cabinet[i]->Loyalty, 0.0f); // 0.05 - 0.08, clamped
    EXPECT_FLOAT_EQ(fired->Loyalty, 0.05f);
    EXPECT_TRUE(SIM_GetChangelog()->HasEvent(SIM_ChangeEvent::MINISTER_FIRED, fired->FullName, -1));
    ASSERT_EQ(Pool().size(), before + 1);
    EXPECT_EQ(Pool().back()->Status, SIM_Minister::STATUS_AVAILABLE);
}

TEST_F(MinisterTest, PoliticalCapitalHasAHoneymoonAndNeverFallsBelowOne)
{
    // Fixture: resign threshold 0.2, 5 points per unit of loyalty above it, term of 16 turns.
    struct Case
    {
        float honeymoon;
        int turn;
        float loyalty, capital;
    };
    // Capital is (loyalty - 0.2) x 5 x factor, at least 1: loyalty 0.8 gives 3, and 3.3 with
    // factor 1.1. The factor falls by 0.1 a term and stays at 0.9, so turn 80 gives the same 2.7
    // as turn 32. With the honeymoon off, the turn has no effect.
    const Case cases[] = {
        {0.0f, 0, 0.8f, 3.0f},  {0.0f, 40, 0.8f, 3.0f},
        {0.0f, 0, 0.1f, 1.0f},  {1.0f, 0, 0.8f, 3.3f}, // factor 1.1 at the first turn
        {1.0f, 16, 0.8f, 3.0f},                        // after one term: 1.0
        {1.0f, 32, 0.8f, 2.7f},                        // after two terms: 0.9
        {1.0f, 80, 0.8f, 2.7f}, {1.0f, 0, 0.3f, 1.0f}, // 0.5 x 1.1 is raised to 1
        {-1.0f, 0, 0.8f, 3.3f},                        // any value but exactly 0 counts as on
    };
    SIM_Minister* minister = NewMinister();
    for (const Case& c : cases)
    {
        APP_GetOptions()->Set("OPTIONS_HONEYMOON", c.honeymoon);
        SIM_GetGameplay()->CurrentTurn = c.turn;
        minister->Loyalty = c.loyalty;
        EXPECT_NEAR(minister->GetPoliticalCapital(), c.capital, 1e-5)
            << c.honeymoon << " turn " << c.turn << " loyalty " << c.loyalty;
    }
    // The honeymoon is off again, so the factor does not shift the number: (0.779 - 0.2) x 5 =
    // 2.895, which rounding would turn into 3.
    APP_GetOptions()->Set("OPTIONS_HONEYMOON", 0.0f);
    minister->Loyalty = 0.779f; // capital 2.895: the cost is truncated
    EXPECT_EQ(minister->GetFireCost(), 2);
}

TEST_F(MinisterTest, AdjustingLoyaltyStaysWithinZeroAndOne)
{
    SIM_Minister* minister = NewMinister();
    minister->Loyalty = 0.95f;
    minister->AdjustLoyalty(0.1f);
    EXPECT_FLOAT_EQ(minister->Loyalty, 1.0f);
    // The step is larger than the whole range, so it would go below 0 from any valid start.
    minister->AdjustLoyalty(-1.5f);
    EXPECT_FLOAT_EQ(minister->Loyalty, 0.0f);
}

TEST_F(MinisterTest, TopJobsAreTheThreeMostSuitableDepartmentsBestFirst)
{
    SIM_Minister* minister = NewMinister();
    ASSERT_EQ(minister->Suitabilities.size(), static_cast<size_t>(kDepartments));
    // Each entry is at least as high as the next, so ties are allowed. The list has to stay
    // sorted, as the three top jobs are its first three entries.
    for (size_t i = 1; i < minister->Suitabilities.size(); ++i)
        EXPECT_GE(minister->Suitabilities[i - 1].Suitability, minister->Suitabilities[i].Suitability);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(minister->TopJobs[i], minister->Suitabilities[i].PGroup);
}

TEST_F(MinisterTest, ASmallNamesFileGivesDuplicatesInsteadOfHanging)
{
    // Without a names file every list holds four placeholder names: 16 full names for 20 ministers.
    SIM_GetNames()->LoadNames("data/no_such_names.txt");
    // Four names by four names make 16 pairs, so 20 ministers cannot all differ, and a search that
    // kept looking for an unused name would never end.
    for (int i = 0; i < 20; ++i)
        NewMinister();
    std::set<std::string> names;
    for (const SIM_Minister* minister : Pool())
        names.insert(minister->FullName);
    // Exactly 16 means that every pair is in use in spite of the duplicates.
    EXPECT_EQ(names.size(), 16u);
    EXPECT_NE(DebugLog().find("No unused minister name left"), std::string::npos);
}
} // namespace
