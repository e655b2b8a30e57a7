// The voter manager: a new game's pool of voters and their links, incomes, percentages, turns
// and replays from the default seed.
#include "SIM_VoterManager.h"

#include "QVAllocationCounter.h"
#include "QVElectorateFixture.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PollsManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{
constexpr size_t kPool = kVoterPoolSize; // every voter of the pool

class VoterManagerTest : public qvtest::ElectorateTest
{
protected:
    SIM_VoterManager* Manager = SIM_GetVoterManager();

    SIM_VoterType* Group(const char* name) { return Manager->GetVoterTypeByName(name); }
};

TEST_F(VoterManagerTest, ANewGameLinksEveryVoterOnceToEveryGroup)
{
    NewGame();
    ASSERT_EQ(Manager->VoterTypes.size(), 10u);
    ASSERT_EQ(Manager->Voters.size(), kPool);
    const float t = Manager->MembershipThreshold;
    SIM_VoterType* all = Group(kAllVotersGroup);
    for (SIM_Voter* voter : Manager->Voters)
    {
        std::map<SIM_Neuron*, int> membershipLinks;
        for (SIM_NeuralEffect* link : voter->Inputs)
            ++membershipLinks[link->PHost];
        std::map<SIM_Neuron*, int> incomeLinks;
        for (SIM_NeuralEffect* link : voter->PIncome->Inputs)
            ++incomeLinks[link->PHost];
        for (SIM_VoterType* group : Manager->VoterTypes)
        {
            ASSERT_EQ(membershipLinks[group], 1) << group->Name;
            ASSERT_EQ(incomeLinks[&group->IncomeNeuron], 1) << group->Name;
            // Membership follows the strength wherever the voter's own rules decide it.
            if (!group->BCalculated && group != all)
            {
                EXPECT_EQ(voter->IsInGroup(group),
                          voter->GetMembership(group) + group->FrequencyNeuron.Value >= t)
                    << group->Name;
            }
        }
        EXPECT_EQ(voter->Inputs.size(), Manager->VoterTypes.size());
        EXPECT_FLOAT_EQ(voter->GetMembership(all), 1.0f);
        EXPECT_TRUE(voter->IsInGroup(all));
        EXPECT_EQ(std::count(voter->Groups.begin(), voter->Groups.end(), all), 1);
    }
    EXPECT_EQ(all->Members.size(), kPool);
}

TEST_F(VoterManagerTest, IncomePlacesEveryVoterInExactlyOneIncomeGroup)
{
    NewGame();
    SIM_VoterType* income[] = {Group("Poor"), Group("MiddleIncome"), Group("Wealthy")};
    size_t members = 0;
    for (SIM_VoterType* group : income)
    {
        ASSERT_NE(group, nullptr);
        EXPECT_GT(group->Members.size(), 100u) << group->Name; // a spread, not one bucket
        members += group->Members.size();
    }
    EXPECT_EQ(members, kPool);
    for (SIM_Voter* voter : Manager->Voters)
    {
        int in = 0;
        for (SIM_VoterType* group : income)
        {
            if (voter->IsInGroup(group))
            {
                ++in;
                // The membership strength starts at the threshold and grows with the fit.
                EXPECT_GE(voter->GetMembership(group), Manager->MembershipThreshold);
            }
            else
                EXPECT_FLOAT_EQ(voter->GetMembership(group), 0.0f);
        }
        EXPECT_EQ(in, 1);
    }
}

TEST_F(VoterManagerTest, GroupsStartNearTheirTablePercentage)
{
    NewGame();
    // "Young" draws 30% of voters above the threshold; adjustments and the warm-up move it a little.
    const float young = Group("Young")->GetPercentage();
    EXPECT_NEAR(young, 0.3f, 0.05f);
    EXPECT_FLOAT_EQ(Group("Young")->PercentageNeuron.Value, young);
    EXPECT_FLOAT_EQ(Group("Young")->PercentageNeuron.History[kNeuronHistory - 1], young);
    // Political groups come from the leanings: every voter is in one of each pair or neither.
    for (SIM_Voter* voter : Manager->Voters)
        EXPECT_FALSE(voter->IsInGroup(Group("Socialist")) && voter->IsInGroup(Group("Capitalist")));
}

TEST_F(VoterManagerTest, YoungVotersAreMoreMilitant)
{
    NewGame();
    double young = 0.0, retired = 0.0;
    int nYoung = 0, nRetired = 0;
    for (SIM_Voter* voter : Manager->Voters)
    {
        if (voter->IsInGroup(Group("Young")))
            young += voter->Militancy, ++nYoung;
        else if (voter->IsInGroup(Group("Retired")))
            retired += voter->Militancy, ++nRetired;
    }
    ASSERT_GT(nYoung, 0);
    ASSERT_GT(nRetired, 0);
    EXPECT_GT(young / nYoung, retired / nRetired + 0.2);
}

TEST_F(VoterManagerTest, TwoGamesFromTheDefaultSeedReplay)
{
    auto play = [this]()
    {
        NewGame();
        // Noise on the young keeps the polls moving; it draws from the simulation's table too.
        Link(new SIM_RandomNeuron(-0.6f, 0.6f), Group("Young"), "0+(1.0*x)");
        std::vector<float> rates;
        std::vector<std::string> names;
        for (int turn = 0; turn < 10; ++turn)
        {
            NextTurn();
            rates.push_back(SIM_GetPollsManager()->VoteRate);
        }
        for (int i = 0; i < 20; ++i)
            names.push_back(Manager->Voters[static_cast<size_t>(i)]->GetFullName());
        return std::make_pair(rates, names);
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // The rates move: the test would pass trivially on a frozen electorate.
    EXPECT_NE(std::count(first.first.begin(), first.first.end(), first.first.front()), 10);
}

TEST_F(VoterManagerTest, TheVoterPassAllocatesNothing)
{
    NewGame();
    ASSERT_GT(qvtest::AllocationCount(), 0); // the counter sees the program's allocations
    NextTurn();                              // memberships settle into the room reserved for them
    const long before = qvtest::AllocationCount();
    Manager->NextTurn();
    Manager->PreSimulatedNextTurn();
    EXPECT_EQ(qvtest::AllocationCount() - before, 0);
}

TEST_F(VoterManagerTest, EstimatingAPolicyLeavesItInactive)
{
    NewGame();
    SIM_Policy* policy = Own(new SIM_Policy);
    policy->Name = "TestGrant";
    policy->BActive = false;
    SIM_NeuralEffect* effect = Link(policy, Group("Young"), "0+(0.4*x)");
    (void)effect;
    const float share = Manager->GetEstimatedPopularity(policy);
    EXPECT_FALSE(policy->BActive);
    EXPECT_NEAR(share, Group("Young")->GetPercentage(), 0.001f);
    EXPECT_FLOAT_EQ(Manager->GetPopularity(policy), 0.0f); // not in force: no effect now
}

TEST_F(VoterManagerTest, ALoadedElectorateRegainsItsMemberships)
{
    // What a saved game keeps of each voter: its innate income and its strength in every group.
    struct Saved
    {
        float InnateIncome;
        std::vector<std::pair<std::string, float>> Strengths;
        std::vector<std::string> Groups;
    };
    auto groupsOf = [](const SIM_Voter* voter)
    {
        std::vector<std::string> names;
        for (const SIM_VoterType* group : voter->Groups)
            names.push_back(group->Name);
        std::sort(names.begin(), names.end());
        return names;
    };
    NewGame();
    std::vector<Saved> saved;
    std::map<std::string, size_t> sizes;
    for (const SIM_Voter* voter : Manager->Voters)
    {
        Saved entry{voter->InnateIncome, {}, groupsOf(voter)};
        for (const SIM_NeuralEffect* link : voter->Inputs)
            if (link->PHost->Type == NEURON_VOTERTYPE)
                entry.Strengths.emplace_back(link->PHost->Name, link->Scale);
        saved.push_back(entry);
    }
    std::map<std::string, float> incomes;
    for (const SIM_VoterType* group : Manager->VoterTypes)
    {
        sizes[group->Name] = group->Members.size();
        incomes[group->Name] = group->IncomeNeuron.Value;
    }

    // The load: the voters come back from the pool with links of strength 0, then the saved strengths.
    SIM_GetSimulation()->PreLoad();
    ASSERT_EQ(Manager->VoterTypes.size(), 10u);
    ASSERT_TRUE(Manager->Voters.empty());
    for (const Saved& entry : saved)
    {
        SIM_Voter* voter = SIM_GetVoterFactory()->CreateVoter();
        voter->PreLoad();
        Manager->AddVoter(voter);
        SIM_GetSimulation()->AddNeuron(voter);
        voter->InnateIncome = entry.InnateIncome;
        voter->CacheInnateIncomes();
        for (const auto& [name, strength] : entry.Strengths)
            Group(name.c_str())->ForceVoter(voter, strength);
    }
    // Then the groups' incomes, which the voters' incomes are made of.
    for (const auto& [name, income] : incomes)
    {
        Group(name.c_str())->IncomeNeuron.Value = income;
        Group(name.c_str())->IncomeNeuron.UpdateOutputs();
    }
    SIM_GetSimulation()->PostLoad();

    for (size_t i = 0; i < saved.size(); ++i)
        ASSERT_EQ(groupsOf(Manager->Voters[i]), saved[i].Groups) << i;
    for (const SIM_VoterType* group : Manager->VoterTypes)
    {
        EXPECT_EQ(group->Members.size(), sizes[group->Name]) << group->Name;
        EXPECT_FLOAT_EQ(group->PercentageNeuron.Value, group->GetPercentage()) << group->Name;
    }
}

TEST_F(VoterManagerTest, ReleaseFreesThePoolForTheNextGame)
{
    NewGame();
    SIM_GetSimulation()->Release();
    EXPECT_TRUE(Manager->Voters.empty());
    EXPECT_TRUE(Manager->VoterTypes.empty());
    EXPECT_EQ(SIM_GetVoterFactory()->NextFree, 0);
    NewGame();
    EXPECT_EQ(Manager->Voters.size(), kPool);
    EXPECT_EQ(SIM_GetVoterFactory()->NextFree, kVoterPoolSize);
}
} // namespace
