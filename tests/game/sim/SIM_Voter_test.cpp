// Voters: income groups from the income bumps, approval and the vote, turnout, party
// sympathies, the strongest group, militancy and the pool's limit.
#include "SIM_Voter.h"

#include "GRandom.h"
#include "QVElectorateFixture.h"
#include "SIM_Party.h"
#include "SIM_NeuralEffect.h"
#include "SIM_PartyManager.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// Voters with links from the fixture's ten groups, without the rest of a new game.
class VoterTest : public qvtest::ElectorateTest
{
protected:
    // The types must be loaded before MakeVoter runs, because it links the new voter to every
    // group in the manager's list. The parties are needed by the tests that read PPlayerParty and
    // POppositionParty.
    void SetUp() override
    {
        ElectorateTest::SetUp();
        GRandom::Init(40000, 1);
        Manager->LoadTypes();
        SIM_GetPartyManager()->Initialise();
    }

    // Every group gets a link of strength 0, so ForceVoter and UpdateIncome find a link to write
    // to while the voter starts in no group. The value is set directly; approval follows as (value
    // + 1) / 2, so 0.5 means 0.75 and -0.6 means 0.2.
    SIM_Voter* MakeVoter(float value = 0.0f)
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        Manager->AddVoter(voter);
        for (SIM_VoterType* group : Manager->VoterTypes)
            group->CreateDummyLink(voter, 0.0f);
        voter->Value = value;
        return voter;
    }

    SIM_VoterType* Group(const char* name) { return Manager->GetVoterTypeByName(name); }

    SIM_VoterManager* Manager = SIM_GetVoterManager();
    SIM_PartyManager* Parties = SIM_GetPartyManager();
};

TEST_F(VoterTest, IncomePlacesTheVoterInOneIncomeGroup)
{
    struct Case
    {
        float Income;
        const char* Group;
        float Strength; // t + (1 - t) x the group's bump
    };
    // A group's bump scales the part above the threshold of 0.5. At income 0.3 a bump of 0.5 gives
    // 0.5 + 0.5 x 0.5 = 0.75, and at the top of a bump the strength is 1.
    const Case cases[] = {
        {0.0f, "Poor", 1.0f},
        {0.5f, "MiddleIncome", 1.0f},
        {1.0f, "Wealthy", 1.0f},
        {0.3f, "MiddleIncome", 0.75f}, // the poor bump ends a hair below 0 and is clamped
        {0.9f, "Wealthy", 0.5f + 0.5f * 0.8660254f},
    };
    SIM_VoterType* income[] = {Group("Poor"), Group("MiddleIncome"), Group("Wealthy")};
    // One voter goes through all the cases, so each step also checks that it leaves the group of
    // the step before: Poor, MiddleIncome, Wealthy, MiddleIncome, Wealthy.
    SIM_Voter* voter = MakeVoter();
    for (const Case& c : cases)
    {
        voter->InnateIncome = c.Income; // the groups' incomes are 0, so the income is the innate one
        voter->UpdateIncome();
        EXPECT_FLOAT_EQ(voter->Income, c.Income);
        for (SIM_VoterType* group : income)
        {
            const bool expected = group->Name == c.Group;
            EXPECT_EQ(voter->IsInGroup(group), expected) << c.Income << " " << group->Name;
            // The group's own list must agree with the voter's, so a group that was left has to be
            // empty again.
            EXPECT_EQ(group->Members.size(), expected ? 1u : 0u) << c.Income << " " << group->Name;
            // Leaving an income group also sets the strength on its link back to 0; an old
            // strength left behind would show here.
            EXPECT_NEAR(voter->GetMembership(group), expected ? c.Strength : 0.0f, 1e-5f)
                << c.Income << " " << group->Name;
        }
    }
    // An input outside the bump gives exactly 0. At the bump's very end the sine of a rounded pi
    // comes out slightly negative, which is why callers have to clamp the result before using it
    // as a strength.
    EXPECT_FLOAT_EQ(GetSineMembership(0.2f, 0.8f, 0.1f), 0.0f);
    EXPECT_LT(GetSineMembership(-0.3f, 0.3f, 0.3f), 0.0f);
}

TEST_F(VoterTest, MovingBetweenIncomeGroupsKeepsTheOtherGroupsInOrder)
{
    SIM_Voter* voter = MakeVoter();
    Group("Young")->ForceVoter(voter, 0.9f);
    Group("Retired")->ForceVoter(voter, 0.9f);
    voter->InnateIncome = 0.0f;
    voter->UpdateIncome();
    voter->InnateIncome = 1.0f;
    voter->UpdateIncome();
    // Poor was joined third and then left for Wealthy. Its removal must not swap another group
    // into its place, so Young and Retired stay in front.
    EXPECT_EQ(voter->Groups,
              (std::vector<SIM_VoterType*>{Group("Young"), Group("Retired"), Group("Wealthy")}));
}

TEST_F(VoterTest, GroupLinkLookUpsAgreeWithASearchAfterLinksComeAndGo)
{
    SIM_Voter* voter = MakeVoter();
    SIM_Voter* other = MakeVoter();
    // The quick look-ups are compared with a plain search of the inputs for every group, on both
    // the voter and its income neuron. It runs after each change, as a remembered link could go
    // stale at any of them.
    auto agree = [&](const char* when)
    {
        for (SIM_VoterType* group : Manager->VoterTypes)
        {
            EXPECT_EQ(voter->GetMembershipLink(group), voter->GetInputFromHost(group)) << when << group->Name;
            EXPECT_EQ(voter->GetIncomeLink(group), voter->PIncome->GetInputFromHost(&group->IncomeNeuron))
                << when << group->Name;
        }
    };
    agree("made ");
    SIM_VoterType* first = Manager->VoterTypes.front();
    SIM_VoterType* last = Manager->VoterTypes.back();
    ASSERT_NE(voter->GetMembershipLink(first), nullptr);

    // Unlinking elsewhere, then here: the noted links must not outlive theirs.
    SIM_NeuralEffect* elsewhere = other->GetMembershipLink(last);
    // A link is registered at both ends, so unlinking takes two calls: one on the target's inputs
    // and one on the host's outputs.
    other->RemoveInput(elsewhere);
    last->RemoveOutput(elsewhere);
    agree("other voter unlinked ");
    SIM_NeuralEffect* membership = voter->GetMembershipLink(first);
    voter->RemoveInput(membership);
    first->RemoveOutput(membership);
    SIM_NeuralEffect* income = voter->GetIncomeLink(last);
    // The income link ends at the voter's separate income neuron and starts at the group's income
    // neuron, so it is unlinked there and not on the voter or group itself.
    voter->PIncome->RemoveInput(income);
    last->IncomeNeuron.RemoveOutput(income);
    agree("unlinked ");
    EXPECT_EQ(voter->GetMembershipLink(first), nullptr);
    EXPECT_EQ(voter->GetIncomeLink(last), nullptr);

    // A second pair of links: the membership is the new one, the income the older survivor.
    first->CreateDummyLink(voter, 0.7f);
    agree("linked again ");
    // The strength is read through the new membership link; the one removed above would no longer
    // answer.
    EXPECT_FLOAT_EQ(voter->GetMembership(first), 0.7f);
}

TEST_F(VoterTest, MembershipTestsAgreeWithTheGroupListWhateverTheGroupsPlace)
{
    SIM_Voter* voter = MakeVoter();
    // Groups placed in the manager's list, and ones without a place or beyond the quick test.
    std::vector<SIM_VoterType*> groups(Manager->VoterTypes.begin(), Manager->VoterTypes.end());
    SIM_VoterType unplaced;
    SIM_VoterType far;
    // This index lies outside the range the quick test handles, so membership of this group has to
    // be found another way.
    far.ListIndex = 64;
    groups.push_back(&unplaced);
    groups.push_back(&far);
    std::srand(9);
    for (int step = 0; step < 2000; ++step)
    {
        SIM_VoterType* group = groups[static_cast<size_t>(std::rand()) % groups.size()];
        // Of twenty values nine join, nine leave and one leaves everything. Groups are drawn at
        // random, so joining twice and leaving a group never joined both occur.
        const int r = std::rand() % 20;
        if (r < 9)
            voter->JoinGroup(group);
        else if (r < 19)
            voter->LeaveGroup(group);
        else
            voter->LeaveAllGroups();
        // All groups are checked after each step and not just the changed one, since a change for
        // one group must not alter the answer for another.
        for (SIM_VoterType* g : groups)
            ASSERT_EQ(voter->IsInGroup(g),
                      std::find(voter->Groups.begin(), voter->Groups.end(), g) != voter->Groups.end())
                << "step " << step;
    }
    // Two of the groups are local to this test, so the voter has to drop its pointers to them
    // before they are destroyed.
    voter->LeaveAllGroups();
}

TEST_F(VoterTest, PartyMembershipBendsApprovalAndTheVote)
{
    struct Case
    {
        const char* What;
        float Value;
        int Party; // -1 none, else the party type
        float Effective;
        bool Polled;
        int Vote;
    };
    // Membership caps or lifts approval around the middle. An opposition member at 0.9 is held to
    // 0.49, a player member at 0.1 is raised to 0.51, and a player member at 0.9 keeps its
    // approval. At exactly 0.5 the poll says no while the vote still goes to the player.
    const Case cases[] = {
        {"indifferent: counted by the vote, not by the polls", 0.0f, -1, 0.5f, false, SIM_Voter::VOTE_PLAYER},
        {"content", 0.4f, -1, 0.7f, true, SIM_Voter::VOTE_PLAYER},
        {"opposition member, content", 0.8f, SIM_Party::PARTY_OPPOSITION, 0.49f, false,
         SIM_Voter::VOTE_OPPOSITION},
        {"player member, unhappy", -0.8f, SIM_Party::PARTY_PLAYER, 0.51f, true, SIM_Voter::VOTE_PLAYER},
        {"player member, content", 0.8f, SIM_Party::PARTY_PLAYER, 0.9f, true, SIM_Voter::VOTE_PLAYER},
    };
    // Compulsory voting raises every chance to 1, so CastVote cannot end in a random abstention
    // and the vote depends on approval alone.
    SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
    for (const Case& c : cases)
    {
        SIM_Voter* voter = MakeVoter(c.Value);
        // The party is assigned directly, without entering the voter in the party's member list,
        // because approval reads only the voter's side here.
        if (c.Party == SIM_Party::PARTY_OPPOSITION) voter->PParty = Parties->POppositionParty;
        if (c.Party == SIM_Party::PARTY_PLAYER) voter->PParty = Parties->PPlayerParty;
        EXPECT_FLOAT_EQ(voter->GetEffectiveApproval(), c.Effective) << c.What;
        EXPECT_EQ(voter->WillVoteForPlayer(), c.Polled) << c.What;
        voter->CastVote();
        EXPECT_FLOAT_EQ(voter->VoteChance, 1.0f) << c.What;
        EXPECT_EQ(voter->LastVote, c.Vote) << c.What;
    }
}

TEST_F(VoterTest, TurnoutGrowsWithOpinionInnateChanceAndTheLeanedToPartysActivism)
{
    SIM_Voter* voter = MakeVoter(0.5f); // approval 0.75
    voter->InnateVoteChance = 0.5f;
    Parties->PPlayerParty->Activism = 0.25f;
    Parties->POppositionParty->Activism = 1.0f;
    voter->CalculateVoteChance();
    // The last term is the distance of approval from the middle, 0.75 - 0.5 = 0.25. The sum is
    // 0.05 + 0.2 + 0.2 = 0.45.
    EXPECT_FLOAT_EQ(voter->VoteChance, 0.2f * 0.25f + 0.4f * 0.5f + 0.8f * 0.25f);
    voter->Value = -0.5f; // leans to the opposition now
    voter->CalculateVoteChance();
    // Approval is now 0.25, as far from the middle as before, so only the activism term changes:
    // 0.2 + 0.2 + 0.2 = 0.6.
    EXPECT_FLOAT_EQ(voter->VoteChance, 0.2f * 1.0f + 0.4f * 0.5f + 0.8f * 0.25f);

    voter->PParty = Parties->PPlayerParty; // members always vote
    voter->CalculateVoteChance();
    EXPECT_FLOAT_EQ(voter->VoteChance, 1.0f);

    voter->InnateVoteChance = 0.0f;
    voter->PParty = nullptr;
    voter->Value = 0.0f;
    voter->CalculateVoteChance();
    // With no opinion and no innate chance only activism is left. An approval of exactly 0.5
    // counts as leaning to the player, so the player party's 0.25 is used.
    EXPECT_FLOAT_EQ(voter->VoteChance, 0.2f * 0.25f);
    // The chance is just 0.05, so either outcome is possible. The check below runs only if the
    // voter did turn out.
    voter->CastVote();
    // A stay-at-home keeps its last vote as "none" until the next count.
    if (voter->LastVote != SIM_Voter::VOTE_NONE)
    {
        EXPECT_EQ(voter->LastVote, SIM_Voter::VOTE_PLAYER);
    }
}

TEST_F(VoterTest, SympathiesMoveByTurnsAndDecideThePartyMembership)
{
    // Fixture: sympathy steps 0.05, joining above 0.4 (the other sympathy at most 0.1), leaving below 0.2.
    SIM_Voter* voter = MakeVoter(-0.6f); // approval 0.2
    // Ten turns of 0.05 take the opposition sympathy from 0 to 0.5, past the joining limit of 0.4,
    // and the same call enters the voter in the party's list.
    voter->ConsiderPartyMembership(10);
    EXPECT_FLOAT_EQ(voter->OppositionSympathy, 0.5f);
    EXPECT_EQ(voter->PParty, Parties->POppositionParty);
    EXPECT_EQ(Parties->POppositionParty->Members, std::vector<SIM_Voter*>{voter});
    voter->ConsiderPartyMembership(20);
    EXPECT_FLOAT_EQ(voter->OppositionSympathy, 1.0f); // clamped

    voter->Value = 0.8f; // approval 0.9
    voter->ConsiderPartyMembership(1);
    EXPECT_FLOAT_EQ(voter->OppositionSympathy, 0.95f);
    EXPECT_FLOAT_EQ(voter->PlayerSympathy, 0.0f); // no warming while it still likes the other side
    // Twenty turns are worth 1.0. That is enough to bring the opposition sympathy down to 0, end
    // the membership and, in the same call, warm the player sympathy to 1.
    voter->ConsiderPartyMembership(20);
    EXPECT_EQ(voter->PParty, nullptr);
    EXPECT_TRUE(Parties->POppositionParty->Members.empty());
    EXPECT_FLOAT_EQ(voter->PlayerSympathy, 1.0f);
    // Leaving one party and joining the other take separate calls: the previous call ended with no
    // party although the player sympathy was already high enough.
    voter->ConsiderPartyMembership(1);
    EXPECT_EQ(voter->PParty, Parties->PPlayerParty);
}

TEST_F(VoterTest, TheStrongestGroupIgnoresEveryoneAndMayBeNone)
{
    SIM_Voter* voter = MakeVoter();
    // At strength 1 this group would win every comparison, so it has to be skipped and not merely
    // outranked.
    Group(kAllVotersGroup)->ForceVoter(voter, 1.0f);
    EXPECT_EQ(voter->GetStrongestGroup(), nullptr); // the focus group must cope with this
    Group("Young")->ForceVoter(voter, 0.7f);
    Group("Retired")->ForceVoter(voter, 0.9f);
    Group("Liberal")->ForceVoter(voter, 0.9f);
    // Two groups tie at 0.9 and either is a valid answer. The call is repeated so that a varying
    // choice still never returns Young at 0.7.
    for (int i = 0; i < 8; ++i)
    {
        SIM_VoterType* strongest = voter->GetStrongestGroup();
        EXPECT_TRUE(strongest == Group("Retired") || strongest == Group("Liberal"));
    }
    SIM_VoterType* first = nullptr;
    SIM_VoterType* second = nullptr;
    voter->GetTopTwoGroups(&first, &second);
    EXPECT_EQ(first, Group("Retired")); // the first of equal strength in joining order
    EXPECT_EQ(second, Group("Liberal"));
}

TEST_F(VoterTest, MilitancyIsSkewedOnceForTheYoungOrTheRetired)
{
    const struct
    {
        bool Young;
        bool Retired;
        // The expected values start from a militancy of 0.4: the young rise to 0.6 and the retired
        // fall to 0.2. A voter in both groups ends at 0.6, so the young rule wins and the other is
        // not applied on top.
        float Expected;
    } cases[] = {{true, false, 0.6f}, {false, true, 0.2f}, {true, true, 0.6f}, {false, false, 0.4f}};
    for (const auto& c : cases)
    {
        SIM_Voter* voter = MakeVoter();
        if (c.Young) Group("Young")->ForceVoter(voter, 0.9f);
        if (c.Retired) Group("Retired")->ForceVoter(voter, 0.9f);
        voter->Militancy = 0.4f;
        voter->SkewMilitancy(Group("Young"), Group("Retired"));
        EXPECT_FLOAT_EQ(voter->Militancy, c.Expected) << c.Young << c.Retired;
    }
    SIM_Voter* voter = MakeVoter();
    Group("Young")->ForceVoter(voter, 0.9f);
    voter->Militancy = 0.9f;
    voter->SkewMilitancy(Group("Young"), Group("Retired"));
    // Raising 0.9 would pass the top of the range, so the result is held at 1.
    EXPECT_FLOAT_EQ(voter->Militancy, 1.0f);
}

TEST_F(VoterTest, ThePoolRunsOutAfter2000Voters)
{
    SIM_VoterFactory* factory = SIM_GetVoterFactory();
    // The loop starts from the factory's own counter and stops exactly at the pool size, so each
    // call in it must still succeed and the next one must be refused.
    while (factory->NextFree < kVoterPoolSize)
        ASSERT_NE(factory->CreateVoter(), nullptr);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(factory->CreateVoter(), nullptr);
    EXPECT_EQ(Boxes.Boxes.size(), 1u); // one box a run, every refusal logged
    EXPECT_TRUE(BoxShown("Factory ran out of voetrs"));
    EXPECT_EQ(ErrorCount("Factory ran out of voetrs"), 50);
    // Clearing resets the factory, so voters can be created again after it has run dry.
    factory->Clear();
    EXPECT_NE(factory->CreateVoter(), nullptr);
}
} // namespace
