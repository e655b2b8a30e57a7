// Policy groups: the table, look-ups by name, the lists of a group and the cabinet-wide questions.
#include "SIM_PolicyGroupManager.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Minister.h"
#include "SIM_Policy.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs the group manager over a fixture table of three groups, Economy, Welfare and Transport in
// that order. SetUp loads the table into the shared manager and TearDown empties it again, so one
// test's groups and appointments do not reach the next. The look-up tests compare pointers and
// names, while the cabinet tests first fill posts through Appoint and then ask the manager for its
// means and vacancies.
class PolicyGroupsTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // A fatal failure here skips the load and the test body, but TearDown still runs.
        ASSERT_TRUE(Folder.Ok);
        Groups->Initialise();
    }
    void TearDown() override
    {
        Groups->Release();
        SimTest::TearDown();
    }

    // A minister in the post of the named group.
    SIM_Minister* Appoint(const std::string& group, float effectiveness, float loyalty)
    {
        SIM_Minister* minister = new SIM_Minister; // the pool owns it
        minister->Effectiveness = effectiveness;
        minister->Loyalty = loyalty;
        // The name has to be in the table with its exact case, because the result is used without
        // a null check.
        SIM_PolicyGroup* post = Groups->GetGroupByName(group);
        minister->PCurrentJob = post;
        post->SetMinister(minister);
        return minister;
    }

    // Built together with the fixture object, so the folder is in place before SetUp reads the
    // table.
    qvtest::InFolder Folder{qvtest::FixturePath("country")};
    SIM_PolicyGroupManager* Groups = SIM_GetPolicyGroupManager();
};
} // namespace

TEST_F(PolicyGroupsTest, ReadsEveryRowOfTheTableInFileOrder)
{
    ASSERT_EQ(Groups->Groups.size(), 3u);
    const SIM_PolicyGroup* economy = Groups->Groups.front();
    EXPECT_EQ(economy->Name, "Economy");
    EXPECT_EQ(economy->GUIName, "The Economy");
    EXPECT_EQ(economy->CabinetTitle, "Chancellor");
    EXPECT_EQ(economy->Texture, "sector_economy.dds");
    EXPECT_FLOAT_EQ(economy->StartAngle, 0.0f);
    EXPECT_FLOAT_EQ(economy->EndAngle, 120.0f);
    EXPECT_EQ(economy->TextureWidth, 512);
    EXPECT_EQ(economy->TextureHeight, 256);
    EXPECT_EQ(economy->PMinister, nullptr);
    EXPECT_EQ(Groups->Groups.back()->Name, "Transport");

    // A second game starts from the table again, not on top of the first.
    Groups->Initialise();
    EXPECT_EQ(Groups->Groups.size(), 3u);
}

TEST_F(PolicyGroupsTest, AnUnknownNameIsLoggedAndGivesNull)
{
    // Welfare is the second row, and the pointers match because the look-up hands out the listed
    // group itself.
    EXPECT_EQ(Groups->GetGroupByName("Welfare"), *std::next(Groups->Groups.begin()));
    EXPECT_EQ(Groups->GetGroupByName("welfare"), nullptr);
    EXPECT_NE(ErrorLog().find("Failed to find policy group: [welfare]"), std::string::npos);
}

TEST_F(PolicyGroupsTest, AGroupListsAPolicyOnceAndRemovesEveryEntry)
{
    SIM_PolicyGroup* group = Groups->GetGroupByName("Economy");
    SIM_Policy* policy = Own(new SIM_Policy);
    group->AddPolicy(policy);
    group->AddPolicy(policy);
    EXPECT_EQ(group->Policies.size(), 1u);
    group->RemovePolicy(policy);
    EXPECT_TRUE(group->Policies.empty());
    group->AddPolicy(nullptr); // reported, then carried out
    EXPECT_EQ(Boxes.Boxes.size(), 1u);
}

TEST_F(PolicyGroupsTest, WithNobodyInPostTheCabinetIsEmpty)
{
    EXPECT_TRUE(Groups->IsMinisterJobAvailable());
    EXPECT_FLOAT_EQ(Groups->GetCabinetEffectiveness(), 0.0f);
    EXPECT_FLOAT_EQ(Groups->GetCabinetLoyalty(), 0.0f);
    EXPECT_FALSE(Groups->HasAngryMinisters());

    Groups->Release();
    // The means still read 0 with an empty list, so neither question divides by the number of
    // groups.
    EXPECT_FALSE(Groups->IsMinisterJobAvailable()); // no groups, no vacancy
    EXPECT_FLOAT_EQ(Groups->GetCabinetLoyalty(), 0.0f);
}

TEST_F(PolicyGroupsTest, TheCabinetMeansCountOnlyThePostsThatAreFilled)
{
    qvtest::TempDir data;
    ASSERT_TRUE(
        qvtest::WriteFile(data / "data/simconfig.txt", "[config]\nMINISTER_RESIGN_THRESHHOLD = 0.3\n"));
    // The groups are already in memory, so changing the folder now affects the config and not the
    // table.
    qvtest::InFolder config(data.Path());
    Appoint("Economy", 0.5f, 0.9f);
    Appoint("Welfare", 1.0f, 0.6f);
    EXPECT_TRUE(Groups->IsMinisterJobAvailable()); // Transport is vacant
    // (0.5 + 1.0) / 2 = 0.75; counting the vacant third post would give 0.5.
    EXPECT_FLOAT_EQ(Groups->GetCabinetEffectiveness(), 0.75f);
    EXPECT_FLOAT_EQ(Groups->GetCabinetLoyalty(), 0.75f);
    EXPECT_FALSE(Groups->HasAngryMinisters());

    Appoint("Transport", 0.2f, 0.3f); // exactly at the threshold counts as angry
    EXPECT_FALSE(Groups->IsMinisterJobAvailable());
    EXPECT_TRUE(Groups->HasAngryMinisters());
}
