// Pressure groups: the table, strength and its cap, threat, radicalisation, who joins and
// leaves protest and extremist groups, and protest growth in a running game.
#include "SIM_PressureGroupManager.h"

#include "GRandom.h"
#include "QVElectorateFixture.h"
#include "SIM_ExtremistGroup.h"
#include "SIM_PressureGroup.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds a small electorate with one protest group and one extremist group, then checks how the
// two gain strength and threat and how voters move in and out of them. Most tests set strengths,
// happiness or voter traits by hand, call a single step such as NextTurn, RecalculateThreat or one
// of the voter's Consider methods, and compare the result with a figure worked out from the
// fixture's settings. The last test starts a new game instead and lets whole turns run. The
// managers and the configuration are global objects, so what a test changes in them is visible
// outside it.
class PressureGroupTest : public qvtest::ElectorateTest
{
protected:
    void SetUp() override
    {
        ElectorateTest::SetUp();
        // The same arguments before each test make the random draws repeatable.
        GRandom::Init(40000, 1);
        // Voter types are loaded before the groups are opened because an opened group points at
        // them: PBaseGroup and Influences[0].PType of the protest are both Young().
        SIM_GetVoterManager()->LoadTypes();
        Groups->Open();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both group
        // pointers without checking them again.
        ASSERT_EQ(Groups->Groups.size(), 2u);
        Protest = static_cast<SIM_PressureGroup*>(Groups->GetGroup("StudentProtest"));
        // The casts are unchecked. They rely on the table giving each name the matching class,
        // which the first test confirms through GroupType.
        Extremist = static_cast<SIM_ExtremistGroup*>(Groups->GetGroup("BlackFlag"));
        ASSERT_NE(Protest, nullptr);
        ASSERT_NE(Extremist, nullptr);
    }

    static SIM_VoterType* Young() { return SIM_GetVoterManager()->GetVoterTypeByName("Young"); }

    // A voter of the given approval, militancy and strength in "Young" (a member above 0.5).
    SIM_Voter* MakeVoter(float approval, float militancy, float young = 0.8f)
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        // Each type gets a link of strength 0 first, and only then is Young forced to the wanted
        // strength. The voter's groups therefore depend on the argument alone and not on what the
        // factory drew.
        for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
            group->CreateDummyLink(voter, 0.0f);
        Young()->ForceVoter(voter, young);
        // Approval runs from 0 to 1 and Value from -1 to 1, so an approval of 0.2 is stored as
        // -0.6 and 0.5 as 0.
        voter->Value = approval * 2.0f - 1.0f;
        voter->Militancy = militancy;
        return voter;
    }

    // Brings the group to an exact size through Join and Leave instead of editing the list, taking
    // leavers from the back. The newcomers are plain factory voters without the links MakeVoter
    // sets up, which is enough where only the head count matters. Both loops end only because Join
    // and Leave change GetMembership by one.
    void Members(SIM_PressureGroupBase* group, int count)
    {
        while (group->GetMembership() > count)
            group->Leave(group->Members.back());
        while (group->GetMembership() < count)
            group->Join(SIM_GetVoterFactory()->CreateVoter());
    }

    SIM_PressureGroupManager* Groups = SIM_GetPressureGroups();
    SIM_PressureGroup* Protest = nullptr;
    SIM_ExtremistGroup* Extremist = nullptr;
};

TEST_F(PressureGroupTest, TheTableMakesOneGroupPerKnownTypeInOrder)
{
    EXPECT_EQ(Groups->Groups[0], Protest);
    EXPECT_EQ(Protest->GroupType, SIM_PressureGroupBase::GROUP_PROTEST);
    EXPECT_EQ(Protest->GUIName, "Student Protest");
    EXPECT_FLOAT_EQ(Protest->ApprovalThreshold, 0.5f);
    EXPECT_FLOAT_EQ(Protest->MilitancyThreshold, 0.25f);
    EXPECT_FLOAT_EQ(Protest->BaseThreat, 0.6f);
    EXPECT_EQ(Protest->HighThreatReport, "Students occupy.");
    EXPECT_EQ(Protest->PBaseGroup, Young());
    EXPECT_FLOAT_EQ(Protest->RadicalRise, 0.2f);
    EXPECT_FLOAT_EQ(Protest->RadicalDecline, 0.1f);
    ASSERT_EQ(Protest->Influences.size(), 1u);
    EXPECT_EQ(Protest->Influences[0].PType, Young());
    EXPECT_FLOAT_EQ(Protest->Influences[0].Weight, 1.0f);
    // This figure and the extremists' 500 both fit 2000 * (1 - MilitancyThreshold): 2000 * 0.75 =
    // 1500 and 2000 * 0.25 = 500.
    EXPECT_FLOAT_EQ(Protest->PotentialMembers, 1500.0f);

    EXPECT_EQ(Extremist->GroupType, SIM_PressureGroupBase::GROUP_EXTREMIST);
    EXPECT_FLOAT_EQ(Extremist->MilitancyThreshold, 0.75f);
    EXPECT_FLOAT_EQ(Extremist->PotentialMembers, 500.0f);
    EXPECT_FLOAT_EQ(Extremist->RadicalJoinThreshold, 0.3f);
    EXPECT_FLOAT_EQ(Extremist->RadicalLeaveThreshold, 0.1f);
    EXPECT_EQ(Extremist->ParentGroupName, "StudentProtest");
    // Loading the table must not have shown the player a message box.
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(PressureGroupTest, StrengthGrowsWithMembersUpToItsCap)
{
    // Fixture: 0.1 strength per member and turn, capped at 1 per member.
    Members(Protest, 100);
    std::vector<float> strength;
    std::vector<int> status;
    // A hundred members add 10 a turn, so the cap of 100 is reached on the tenth turn. The
    // eleventh shows that strength then stays there.
    for (int turn = 0; turn < 11; ++turn)
    {
        Protest->NextTurn();
        strength.push_back(Protest->Strength);
        status.push_back(Protest->Status);
    }
    EXPECT_FLOAT_EQ(strength[0], 10.0f);
    EXPECT_FLOAT_EQ(strength[4], 50.0f);
    EXPECT_FLOAT_EQ(strength[9], 100.0f);
    EXPECT_FLOAT_EQ(strength[10], 100.0f);
    // Status follows the head count, not the strength: on the second turn strength still climbs
    // from 10 to 20, but the members are the same 100, so the group is unchanged.
    EXPECT_EQ(status[0], SIM_PressureGroupBase::STATUS_GREW);
    EXPECT_EQ(status[1], SIM_PressureGroupBase::STATUS_UNCHANGED);
    // Threat: strength against the 1500 militant enough to join, times the base threat.
    EXPECT_FLOAT_EQ(Protest->Threat, 100.0f / 1500.0f * 0.6f);

    // Losing members lowers the cap to 50, and the surplus strength goes in the same turn instead
    // of fading by steps.
    Members(Protest, 50);
    Protest->NextTurn();
    EXPECT_FLOAT_EQ(Protest->Strength, 50.0f);
    EXPECT_EQ(Protest->Status, SIM_PressureGroupBase::STATUS_SHRANK);
    Members(Protest, 0);
    Protest->NextTurn();
    EXPECT_FLOAT_EQ(Protest->Strength, 0.0f);
}

TEST_F(PressureGroupTest, ExtremistThreatIsMeasuredAgainstTheStrengthLimit)
{
    // Fixture limit 100; base threat 0.8.
    const std::pair<float, float> cases[] = {{50.0f, 0.4f}, {300.0f, 0.8f}, {0.0f, 0.0f}};
    for (const auto& [strength, threat] : cases)
    {
        Extremist->Strength = strength;
        Extremist->RecalculateThreat();
        EXPECT_FLOAT_EQ(Extremist->Threat, threat) << strength;
    }
    Extremist->Strength = 60.0f;
    // Spending 80 out of 60 stops at 0, so strength does not become -20.
    Extremist->SpendStrength(80.0f);
    EXPECT_FLOAT_EQ(Extremist->Strength, 0.0f);
    EXPECT_FLOAT_EQ(Extremist->Threat, 0.0f);
}

TEST_F(PressureGroupTest, AZeroLimitGivesNoThreatAndAReport)
{
    // The limit and the potential members are the divisors of the two threat formulas. When either
    // is 0 the threat must be 0 and the log must name the group, instead of the division giving
    // infinity. The new limit counts at once, as RecalculateThreat reads it on the call.
    SIM_GetSimConfig()->Loader.SetValue("EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT", "0");
    Extremist->Strength = 50.0f;
    Extremist->RecalculateThreat();
    EXPECT_FLOAT_EQ(Extremist->Threat, 0.0f);
    Protest->PotentialMembers = 0.0f; // a militancy threshold of 1
    Protest->Strength = 50.0f;
    Protest->RecalculateThreat();
    EXPECT_FLOAT_EQ(Protest->Threat, 0.0f);
    const std::string log = DebugLog();
    EXPECT_NE(log.find("BlackFlag has no strength limit"), std::string::npos);
    EXPECT_NE(log.find("StudentProtest has no potential members"), std::string::npos);
    // The configuration is shared, so the fixture's limit is put back. The checks above are
    // EXPECTs, which let the test run on to this line even when one fails.
    SIM_GetSimConfig()->Loader.SetValue("EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT", "100");
}

TEST_F(PressureGroupTest, MembersRadicaliseWhileTheirGroupIsMiserable)
{
    // Fixture: rises below -0.1 once under -0.2; declines above 0.1. Rise 0.2, decline 0.1.
    struct Case
    {
        float Happiness;
        float Difficulty;
        float Radicalisation; // of a member with militancy 0.5, starting at 0.5
    };
    // At militancy 0.5 the rates are halved. The first row gains 0.2 * 0.5 = 0.1 and ends at 0.6;
    // difficulty 1 makes the gain 0.125, a factor of 1.25; the last row loses 0.1 * 0.5 = 0.05.
    // The rows at -0.15 and 0 lie between the limits and leave the member as it was.
    const Case cases[] = {
        {-0.3f, 0.5f, 0.6f},                         // factor 1 at the default difficulty
        {-0.3f, 1.0f, 0.625f}, {-0.15f, 0.5f, 0.5f}, // miserable, but not enough
        {0.0f, 0.5f, 0.5f},    {0.2f, 0.5f, 0.45f},
    };
    for (const Case& c : cases)
    {
        SIM_GetMissionOptions()->difficulty = c.Difficulty;
        SIM_Voter* member = MakeVoter(0.2f, 0.5f);
        member->Radicalisation = 0.5f;
        // The previous row's member is removed first, so the group holds just the voter under
        // test. Join is called directly, which bypasses the conditions ConsiderProtestGroup would
        // apply.
        Members(Protest, 0);
        Protest->Join(member);
        Young()->Value = c.Happiness;
        Protest->NextTurn();
        EXPECT_FLOAT_EQ(member->Radicalisation, c.Radicalisation) << c.Happiness << " " << c.Difficulty;
    }
}

TEST_F(PressureGroupTest, UnhappyMilitantMembersOfTheBaseGroupJoinTheProtest)
{
    struct Case
    {
        const char* What;
        float Approval;
        float Militancy;
        float Young; // strength in the base group, which is also the influence
        bool Joins;
    };
    // The first row sits exactly on both thresholds, approval 0.5 and militancy 0.25, so both are
    // inclusive. Each row after it fails one condition only; a strength of 0.5 in Young is not yet
    // membership.
    const Case cases[] = {
        {"unhappy and militant", 0.5f, 0.25f, 0.8f, true},
        {"too content", 0.55f, 0.9f, 0.8f, false},
        {"too calm", 0.2f, 0.2f, 0.8f, false},
        {"not of the base group", 0.2f, 0.9f, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        SIM_Voter* voter = MakeVoter(c.Approval, c.Militancy, c.Young);
        voter->ConsiderProtestGroup(Protest);
        EXPECT_EQ(voter->IsInOrganisation(Protest), c.Joins) << c.What;
        // The row that joins has to come first: back() needs a non-empty list, and the later rows
        // then compare against that first voter.
        EXPECT_EQ(Protest->Members.back() == voter, c.Joins) << c.What;
    }
    // The same approval of 0.5 let an outsider join in the first row above but makes a member
    // leave here, because the call decides by whether the voter already belongs.
    SIM_Voter* member = MakeVoter(0.2f, 0.9f);
    member->ConsiderProtestGroup(Protest);
    ASSERT_TRUE(member->IsInOrganisation(Protest));
    member->Value = 0.0f; // approval 0.5: members leave at the threshold
    member->ConsiderProtestGroup(Protest);
    EXPECT_FALSE(member->IsInOrganisation(Protest));
}

TEST_F(PressureGroupTest, RadicalisedProtestersJoinTheExtremistsAndLeaveWithTheProtest)
{
    SIM_Voter* voter = MakeVoter(0.2f, 0.9f);
    voter->ConsiderProtestGroup(Protest);
    ASSERT_TRUE(voter->IsInOrganisation(Protest));
    voter->Radicalisation = 0.3f; // equal to the join threshold: not yet
    voter->ConsiderExtremistGroup(Extremist);
    EXPECT_FALSE(voter->IsInOrganisation(Extremist));
    voter->Radicalisation = 0.31f;
    // Joins through the wider call this time, which has to reach the extremist group as well.
    voter->ConsiderOrganisationMemberships();
    EXPECT_TRUE(voter->IsInOrganisation(Extremist));
    // Between 0.1 and 0.3, ends included, a member stays and an outsider stays out, so small
    // swings around one value do not move voters back and forth.
    voter->Radicalisation = 0.1f; // equal to the leave threshold: stays
    voter->ConsiderExtremistGroup(Extremist);
    EXPECT_TRUE(voter->IsInOrganisation(Extremist));
    Young()->ForceVoter(voter, 0.2f); // out of the base group, so out of the protest...
    voter->ConsiderProtestGroup(Protest);
    EXPECT_FALSE(voter->IsInOrganisation(Protest));
    // Radicalisation is still the 0.1 that was enough to stay a moment ago, so leaving the protest
    // is what ends this membership.
    voter->ConsiderExtremistGroup(Extremist); // ...and out of the extremists at the next look
    EXPECT_FALSE(voter->IsInOrganisation(Extremist));
    EXPECT_TRUE(Extremist->Members.empty());

    SIM_Voter* calm = MakeVoter(0.2f, 0.7f); // militancy must exceed the group's 0.75
    // A militancy of 0.7 clears the protest's 0.25, and a radicalisation of 0.9 is well over 0.3,
    // so militancy is all that keeps this voter out.
    calm->ConsiderProtestGroup(Protest);
    calm->Radicalisation = 0.9f;
    calm->ConsiderExtremistGroup(Extremist);
    EXPECT_FALSE(calm->IsInOrganisation(Extremist));
}

TEST_F(PressureGroupTest, AMiserableBaseGroupFeedsTheProtestInARunningGame)
{
    NewGame();
    // Looked up again by name instead of using Protest, in case starting a game has rebuilt the
    // groups that SetUp found.
    SIM_PressureGroupBase* protest = SIM_GetPressureGroups()->GetGroup("StudentProtest");
    ASSERT_NE(protest, nullptr);
    const int recruits = protest->GetMembership();
    EXPECT_GT(recruits, 0); // the young start at -0.4
    std::vector<float> strength;
    for (int turn = 0; turn < 3; ++turn)
    {
        NextTurn();
        strength.push_back(protest->Strength);
    }
    EXPECT_GT(strength[0], 0.0f);
    // Only the direction is checked, from the first turn to the third, because the exact figures
    // depend on how many voters join in the running game.
    EXPECT_GT(strength[2], strength[0]);
    // Members who drop out of the base group have to leave, so none may remain after the turns.
    for (SIM_Voter* member : protest->Members)
        EXPECT_TRUE(member->IsInGroup(protest->PBaseGroup));
}
} // namespace
