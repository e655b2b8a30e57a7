// Voter groups: reading a table row, the derived neurons and their links, rule-given and drawn
// membership, member order and the election figures.
#include "SIM_VoterType.h"

#include "QVElectorateFixture.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Each test builds its groups from table rows and its voters from the global factory, then reads
// the results straight from public fields. A row goes through Initialise, which fills the group
// and names its derived neurons. Voters then need a link from the group before a membership
// strength can be forced or drawn, while AddMember puts them in the member list directly. The
// voter factory and manager are shared globals, so the tests compare members by pointer and not by
// how many voters exist.
class VoterTypeTest : public qvtest::ElectorateTest
{
protected:
    // The row is one comma-separated line in which a quoted cell may hold commas itself. The group
    // goes to the fixture through Own, so a test must not delete it.
    SIM_VoterType* MakeGroup(const char* row)
    {
        SIM_VoterType* group = Own(new SIM_VoterType);
        group->Initialise(row);
        return group;
    }

    // The voter is registered with the manager but has no links to any group yet. Tests that force
    // or draw membership call CreateDummyLink first.
    SIM_Voter* MakeVoter()
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        SIM_GetVoterManager()->AddVoter(voter);
        return voter;
    }

    // Returns the first input whose host matches, or null when the two are not linked, so callers
    // assert on the result before they read through it.
    static SIM_NeuralEffect* EffectInto(SIM_Neuron* target, SIM_Neuron* host)
    {
        for (SIM_NeuralEffect* effect : target->Inputs)
            if (effect->PHost == host) return effect;
        return nullptr;
    }
};

TEST_F(VoterTypeTest, ARowFillsTheGroupAndNamesItsNeurons)
{
    // The sixth cell, 0, is the calculated flag, followed by the base value and the share of the
    // population. The lone # after the colour opens the list of vote adjustments, each a quoted
    // pair of group and amount.
    SIM_VoterType* group =
        MakeGroup("#,Farmers,Farmers,rural,farm.png,0,-0.25,0.15,\"Work the land, mostly.\","
                  "\"10,20,30,40\",#,\"Liberal,0.2\",Socialist,\"Retired,-0.3,7\",");
    EXPECT_EQ(group->Name, "Farmers");
    EXPECT_EQ(group->GUIName, "Farmers");
    EXPECT_EQ(group->ExtraText, "rural");
    EXPECT_EQ(group->Picture, "farm.png");
    EXPECT_FALSE(group->BCalculated);
    EXPECT_FLOAT_EQ(group->Base, -0.25f);
    EXPECT_FLOAT_EQ(group->PercentageNeuron.Value, 0.15f);
    EXPECT_EQ(group->Description, "Work the land, mostly.");
    EXPECT_EQ(group->Colour.r, 10);
    EXPECT_EQ(group->Colour.a, 40);
    EXPECT_EQ(group->Type, NEURON_VOTERTYPE);
    EXPECT_EQ(group->FrequencyNeuron.Name, "Farmers_freq");
    EXPECT_EQ(group->PercentageNeuron.Name, "Farmers_perc");
    EXPECT_EQ(group->IncomeNeuron.Name, "Farmers_income");
    EXPECT_EQ(group->CynicismNeuron.Name, "Farmers_cynicism");
    EXPECT_EQ(group->IncomeNeuron.Type, NEURON_VOTERTYPE_INCOME);
    // A cell without a comma is no adjustment; a second comma ends the amount.
    ASSERT_EQ(group->VoteGroupMods.size(), 2u);
    EXPECT_EQ(group->VoteGroupMods[0].GroupName, "Liberal");
    EXPECT_FLOAT_EQ(group->VoteGroupMods[0].Amount, 0.2f);
    EXPECT_EQ(group->VoteGroupMods[1].GroupName, "Retired");
    EXPECT_FLOAT_EQ(group->VoteGroupMods[1].Amount, -0.3f);
    // A complete row must raise no message box, which is the counterpart of the corrupted row in
    // the next test.
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(VoterTypeTest, ARowWithoutItsMarkerIsReportedAndStillUsed)
{
    // This row stops after the colour, so the # that should precede the adjustments is absent. The
    // cells before it are still read, and the sixth one is 1 here, which turns BCalculated on.
    SIM_VoterType* group = MakeGroup("#,Farmers,Farmers,rural,,1,0,0.1,Land.,\"1,2,3,4\"");
    EXPECT_TRUE(BoxShown("VoterType data corrupted"));
    EXPECT_EQ(group->Name, "Farmers");
    EXPECT_TRUE(group->BCalculated);
    EXPECT_TRUE(group->VoteGroupMods.empty());
}

TEST_F(VoterTypeTest, CynicismAndComplacencyLowerTheGroupsHappiness)
{
    SIM_VoterType* group = MakeGroup("#,Farmers,Farmers,,,0,0.5,0.1,,\"1,2,3,4\",#");
    // The constant 0.257 is printed with two decimals into the equation.
    SIM_NeuralEffect* cynicism = EffectInto(group, &group->CynicismNeuron);
    ASSERT_NE(cynicism, nullptr);
    EXPECT_STREQ(cynicism->Function, "0-0.26*x");
    ASSERT_NE(EffectInto(group, &group->Complacency), nullptr);

    // Each host is recalculated after its base is set, so that its value is current when the group
    // sums its inputs. The sum is 0.5 - 0.26 x 1 - 0.1 = 0.14; the unrounded 0.257 would give
    // 0.143, far outside the tolerance.
    group->CynicismNeuron.Base = 1.0f;
    group->CynicismNeuron.CalculateValue();
    group->Complacency.Base = 0.1f;
    group->Complacency.CalculateValue();
    EXPECT_NEAR(group->CalculateValue(), 0.5f - 0.26f - 0.1f, 1e-6f);
}

TEST_F(VoterTypeTest, RuleGivenMembershipNeedsMoreThanTheThresholdDrawnMembershipReachesIt)
{
    SIM_VoterType* group = MakeGroup("#,Farmers,Farmers,,,0,0,0.1,,\"1,2,3,4\",#");
    const float t = SIM_GetVoterManager()->MembershipThreshold;
    // The literals below, 0.49, 0.75 and 0.8, are chosen around a threshold of 0.5, so another
    // value stops the test here.
    ASSERT_FLOAT_EQ(t, 0.5f);
    SIM_Voter* forced = MakeVoter();
    group->CreateDummyLink(forced, 0.0f);
    // Forcing exactly the threshold stores the strength on the link but does not make the voter a
    // member, because this path compares with "greater than".
    group->ForceVoter(forced, t);
    EXPECT_FALSE(forced->IsInGroup(group));
    EXPECT_FLOAT_EQ(forced->GetMembership(group), t);
    group->ForceVoter(forced, 0.75f);
    group->ForceVoter(forced, 0.8f); // forcing again does not add a second entry
    EXPECT_EQ(group->Members, std::vector<SIM_Voter*>{forced});
    EXPECT_EQ(forced->Groups, std::vector<SIM_VoterType*>{group});

    SIM_VoterType* drawn = MakeGroup("#,Fishers,Fishers,,,0,0,0.1,,\"1,2,3,4\",#");
    SIM_Voter* atThreshold = MakeVoter();
    SIM_Voter* below = MakeVoter();
    drawn->CreateDummyLink(forced, 0.0f);
    drawn->CreateDummyLink(atThreshold, t);
    drawn->CreateDummyLink(below, 0.49f);
    // Three voters are linked, at 0, 0.5 and 0.49. Only the one at 0.5 joins, since the draw
    // accepts a strength equal to the threshold.
    drawn->AddMostSuitable();
    EXPECT_EQ(drawn->Members, std::vector<SIM_Voter*>{atThreshold});
    // The percentage divides by the size of the whole pool, not by the three voters that exist
    // here.
    EXPECT_FLOAT_EQ(drawn->GetPercentage(), 1.0f / kVoterPoolSize);
    // Both links carry the strength: the membership link and the income link.
    EXPECT_FLOAT_EQ(atThreshold->PIncome->GetInputFromHost(&drawn->IncomeNeuron)->Scale, t);
}

TEST_F(VoterTypeTest, RemovingAMemberKeepsTheOthersInJoiningOrder)
{
    SIM_VoterType* group = MakeGroup("#,Farmers,Farmers,,,0,0,0.1,,\"1,2,3,4\",#");
    std::vector<SIM_Voter*> voters;
    for (int i = 0; i < 5; ++i)
    {
        voters.push_back(MakeVoter());
        group->AddMember(voters.back());
    }
    // Taking out voters 1 and 3 leaves 0, 2, 4 in that order. Voter 1 then joins again at the end
    // and does not get its old place back.
    group->RemoveMember(voters[1]);
    group->RemoveMember(voters[3]);
    group->AddMember(voters[1]);
    EXPECT_EQ(group->Members, (std::vector<SIM_Voter*>{voters[0], voters[2], voters[4], voters[1]}));
    // The focus group's pick is rand() modulo the count over that order.
    std::srand(11);
    const int pick = std::rand() % 4;
    // Seeding again replays the same number, so the expected pick holds only if GetRandomMember
    // takes its index from the first rand() call. The 4 above is the member count at this point.
    std::srand(11);
    EXPECT_EQ(group->GetRandomMember(), group->Members[static_cast<size_t>(pick)]);

    // A null member is reported in a box and does not crash the removal.
    group->RemoveMember(nullptr);
    EXPECT_TRUE(BoxShown("An unexpected error occured"));
}

TEST_F(VoterTypeTest, TheMemberListFollowsAVectorWithOrderPreservingErase)
{
    // Random joins and leaves, with repeats and non-members, against the plain vector the
    // list stands in for; the leavers are drawn mostly from the front, as in a turn.
    std::vector<SIM_Voter*> pool;
    for (int i = 0; i < 300; ++i)
        pool.push_back(MakeVoter());
    SIM_MemberList list;
    std::vector<SIM_Voter*> model;
    std::srand(5);
    for (int step = 0; step < 20000; ++step)
    {
        // Values 0 to 3 pick one of the first three entries, 4 to 6 pick from the whole pool and
        // often hit a non-member, and 7 to 9 add a voter who may already be listed.
        const int r = std::rand() % 10;
        SIM_Voter* voter = nullptr;
        if (r < 4 && !model.empty())
            voter = model[static_cast<size_t>(std::rand()) % std::min<size_t>(model.size(), 3)];
        else
            voter = pool[static_cast<size_t>(std::rand()) % pool.size()];
        if (r < 7)
        {
            list.Remove(voter);
            // The model erases every copy of the voter, so Remove must drop all repeated entries
            // and not just the first.
            model.erase(std::remove(model.begin(), model.end(), voter), model.end());
        }
        else
        {
            list.push_back(voter);
            model.push_back(voter);
        }
        // The whole order is compared after each step, so a difference stops the test at the step
        // that caused it.
        ASSERT_TRUE(list == model) << "step " << step;
        ASSERT_EQ(list.Contains(voter), std::find(model.begin(), model.end(), voter) != model.end());
    }
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.Contains(pool[0]));
}

TEST_F(VoterTypeTest, ElectionFiguresCountTheMembersLastVotes)
{
    struct Case
    {
        std::vector<int> Votes;
        float Share;
        float Turnout;
    };
    // In the first case three of four members voted, two of them for the player: the share is 2/3
    // of the votes cast and the turnout 3/4. With no votes or no members both figures must be 0
    // and not a division by zero.
    const Case cases[] = {
        {{SIM_Voter::VOTE_PLAYER, SIM_Voter::VOTE_PLAYER, SIM_Voter::VOTE_OPPOSITION, SIM_Voter::VOTE_NONE},
         2.0f / 3.0f,
         0.75f},
        {{SIM_Voter::VOTE_NONE, SIM_Voter::VOTE_NONE}, 0.0f, 0.0f},
        {{}, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // A new group for each case keeps the members of earlier cases out of the figures.
        SIM_VoterType* group = MakeGroup("#,Farmers,Farmers,,,0,0,0.1,,\"1,2,3,4\",#");
        for (int vote : c.Votes)
        {
            SIM_Voter* voter = MakeVoter();
            voter->LastVote = vote;
            group->AddMember(voter);
        }
        group->CalculateElectionData();
        EXPECT_FLOAT_EQ(group->ElectionPlayerShare, c.Share) << c.Votes.size();
        EXPECT_FLOAT_EQ(group->ElectionTurnout, c.Turnout) << c.Votes.size();
    }
}
} // namespace
