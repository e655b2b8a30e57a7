// A mission file: its keys and defaults, the names file inside an archive, the money text, and
// putting the starting policies in force.
#include "SIM_Mission.h"

#include "GUI_PolicySliderConfig.h"
#include "QVCountryFixture.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValueManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using qvtest::FixturePath;

class MissionTest : public qvtest::CountryTest
{
protected:
    // Filled by each case through Load and not taken from the catalogue, so a case can read any
    // file, even one outside the missions folder.
    SIM_Mission Loaded;
};

TEST_F(MissionTest, TheConfigSectionFillsTheMission)
{
    Loaded.Load("data/missions/testland/testland.txt");
    EXPECT_EQ(Loaded.path, "data/missions/testland/testland.txt");
    EXPECT_EQ(Loaded.name, "Testland");
    EXPECT_EQ(Loaded.guiname, "The Republic of Testland");
    EXPECT_EQ(Loaded.description, "A small country for the tests.");
    EXPECT_EQ(Loaded.currency, "$");
    EXPECT_FLOAT_EQ(Loaded.population, 1000.0f);
    EXPECT_FLOAT_EQ(Loaded.economic_cycle_start, 0.75f);
    EXPECT_EQ(Loaded.min_income, 10000);
    EXPECT_EQ(Loaded.max_income, 90000);
    EXPECT_FLOAT_EQ(Loaded.min_gdp, 1000.0f);
    EXPECT_FLOAT_EQ(Loaded.max_gdp, 3000.0f);
    EXPECT_FLOAT_EQ(Loaded.wealth_mod, 1.0f);
    EXPECT_FLOAT_EQ(Loaded.starting_debt, 400.0f);
    EXPECT_EQ(Loaded.term_length, 16);
    EXPECT_EQ(Loaded.max_terms, 2);
    EXPECT_EQ(Loaded.names_file, "data/missions/testland/names.ini"); // a folder: as written
    EXPECT_EQ(Loaded.details_image, "testland_details.jpg");
    EXPECT_EQ(Loaded.flag, "flag_testland.dds");
    EXPECT_EQ(Loaded.jobtitle, "President");
    EXPECT_EQ(Loaded.GUID, 3);
    // Policies and stats are lists of name and value pairs in the order they are read, which the
    // indexes below rely on.
    ASSERT_EQ(Loaded.policies.size(), 3u);
    EXPECT_EQ(Loaded.policies[1].name, "RoadTolls");
    EXPECT_FLOAT_EQ(Loaded.policies[1].value, 0.5f);
    ASSERT_EQ(Loaded.stats.size(), 2u);
    EXPECT_EQ(Loaded.stats[0].name, "Capital");
    EXPECT_EQ(Loaded.stats[0].value, "Porthaven");
    EXPECT_EQ(Loaded.stats[1].value, "2 million");
}

TEST_F(MissionTest, MissingKeysReadAsNothingButTheWealthKeepsTheMoney)
{
    const std::string file = Work / "bare/bare.txt";
    // Only two keys are given, so everything else shows its default. The text "12 turns" reads as
    // 12: the leading number counts and the words after it are dropped.
    ASSERT_TRUE(qvtest::WriteFile(file, "[config]\nname = Bare\nterm_length = 12 turns\n"));
    Loaded.Load(file);
    EXPECT_EQ(Loaded.name, "Bare");
    EXPECT_EQ(Loaded.term_length, 12);
    // The wealth factor defaults to 1 where other numbers default to 0, because a factor of 0
    // would wipe out the money it multiplies.
    EXPECT_FLOAT_EQ(Loaded.wealth_mod, 1.0f);
    EXPECT_FLOAT_EQ(Loaded.starting_debt, 0.0f);
    EXPECT_EQ(Loaded.max_terms, 0);
    EXPECT_EQ(Loaded.currency, "");
    EXPECT_EQ(Loaded.names_file, "");
    EXPECT_TRUE(Loaded.policies.empty());
    EXPECT_TRUE(Loaded.stats.empty());

    // Written over the same file and loaded into the same object: a wealth_mod that is present
    // replaces the default of 1.
    ASSERT_TRUE(qvtest::WriteFile(file, "[config]\nwealth_mod = 0.5\n"));
    Loaded.Load(file);
    EXPECT_FLOAT_EQ(Loaded.wealth_mod, 0.5f);
}

TEST_F(MissionTest, TheNamesFileIsLookedForInsideTheMissionsArchive)
{
    const std::string archive = FixturePath("country/mods/zipmod.zip");
    // When the archive holds the names file, names_file gets the archive's path in front. The twin
    // mission below has none there and keeps the bare data path.
    Loaded.Load(archive + "/data/missions/zipland/zipland.txt");
    EXPECT_EQ(Loaded.name, "Zipland");
    EXPECT_EQ(Loaded.names_file, archive + "/data/missions/zipland/names.ini");
    Loaded.Load(archive + "/data/missions/twin/twin.txt"); // the archive has none: as written
    EXPECT_EQ(Loaded.names_file, "data/missions/twin/names.ini");
}

TEST_F(MissionTest, MoneyShowsInMillionsOrBillionsWithOneSeparator)
{
    struct Case
    {
        float Amount;
        const char* Text;
    };
    Loaded.currency = "$";
    // Amounts are in millions. Billions start only beyond 1000 in size: 1000 stays "1,000.00 Mn",
    // while 1500 is divided by 1000 and gives "1.50 Bn". 2500000 becomes 2500 billion, still with
    // one separator. The sign does not affect the choice of unit, but -1000 is written without a
    // separator.
    for (const Case& c : {Case{12.5f, "$12.50 Mn"}, Case{1500.0f, "$1.50 Bn"}, Case{1000.0f, "$1,000.00 Mn"},
                          Case{2500000.0f, "$2,500.00 Bn"}, Case{-1500.0f, "$-1.50 Bn"},
                          Case{-1000.0f, "$-1000.00 Mn"}, Case{0.0f, "$0.00 Mn"}})
        EXPECT_EQ(Loaded.GetGUIAmount(c.Amount), c.Text) << c.Amount;
    // The currency is a text of any length, put directly before the number without a space.
    Loaded.currency = "CHF";
    EXPECT_EQ(Loaded.GetGUIAmount(12.5f), "CHF12.50 Mn");
}

class MissionPoliciesTest : public MissionTest
{
protected:
    // Groups, policies and sim values are all filled before either manager resolves its
    // connections, since a connection can only be tied to something that already exists. The
    // neurons are sorted last, once the links are in place. Keep this order when adding a manager.
    void SetUp() override
    {
        MissionTest::SetUp();
        SIM_GetPolicyGroupManager()->Initialise();
        Policies->Initialise();
        SIM_GetSimValueManager()->Initialise();
        Policies->ResolveConnections();
        SIM_GetSimValueManager()->ResolveConnections();
        SIM_GetSimulation()->ResortNeurons();
    }
    // Where the mission's value lands: on the nearest notch of the policy's slider, if it has one.
    static float Snapped(SIM_Policy* policy, float value)
    {
        // The expected value is worked out with the policy's own slider, so the cases still hold
        // if the notches in the test data change. A policy without a slider takes the value
        // unaltered.
        return policy->PSliderConfig ? policy->PSliderConfig->GetNotchSnap(value) : value;
    }

    SIM_PolicyManager* Policies = SIM_GetPolicyManager();
};

TEST_F(MissionPoliciesTest, StartingPoliciesAreInForceAsIfTheyHadLongBeen)
{
    Loaded.Load("data/missions/testland/testland.txt");
    // PCurrent only points at the fixture's object, so code that asks for the current mission sees
    // Loaded as long as the fixture lives. It is set before ApplyPolicies in both cases.
    SIM_GetMissions()->PCurrent = &Loaded;
    Loaded.ApplyPolicies();
    for (const char* name : {"TaxCut", "RoadTolls"})
    {
        SIM_Policy* policy = Policies->GetPolicy(name);
        ASSERT_NE(policy, nullptr) << name;
        EXPECT_TRUE(policy->BActive) << name;
        // An implementation of 1 means fully in force at once, with no turns spent phasing in.
        EXPECT_FLOAT_EQ(policy->Implementation, 1.0f) << name;
    }
    SIM_Policy* taxCut = Policies->GetPolicy("TaxCut");
    // The setting is stored as the base of the player's input neuron, and the policy's own value
    // must agree with it right after the call, before any turn is run.
    EXPECT_FLOAT_EQ(taxCut->PPlayerInputNeuron->Base, Snapped(taxCut, 0.4f));
    EXPECT_FLOAT_EQ(taxCut->Value, Snapped(taxCut, 0.4f));
    // Harbour dues exist only in another mission: skipped without a word.
    EXPECT_FALSE(Policies->GetPolicy("HarbourDues")->BActive);
    // HarbourDues is known but does not belong to this mission, so it raises no box, unlike the
    // unknown name in the next case.
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(MissionPoliciesTest, AnUnknownStartingPolicyIsReportedAndTheRestApplied)
{
    const std::string file = Work / "m/m.txt";
    // The unknown policy is listed before TaxCut on purpose: if the report ended the loop, TaxCut
    // would stay inactive and the last check would fail.
    ASSERT_TRUE(
        qvtest::WriteFile(file, "[config]\nname = Testland\n[policies]\nNoSuchPolicy = 0.5\nTaxCut = 1\n"));
    Loaded.Load(file);
    SIM_GetMissions()->PCurrent = &Loaded;
    Loaded.ApplyPolicies();
    EXPECT_TRUE(BoxShown("Unable to find policy: NoSuchPolicy"));
    EXPECT_TRUE(Policies->GetPolicy("TaxCut")->BActive);
}
} // namespace
