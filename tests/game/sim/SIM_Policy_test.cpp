// Policies: reading the table, introducing, moving, cancelling and forcing them in, implementation
// and the money rules of a post.
#include "SIM_Policy.h"

#include "GRandom.h"
#include "GUI_PolicySliderConfig.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Minister.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives policies through their life: read from a table, introduced, moved by the slider,
// cancelled, forced in and restored after loading. A test calls Load or LoadFixture first, which
// reads groups and policies and binds their effects to the one statistic, GDP. Turn then advances
// policies, effects and neurons in a fixed order, and the tests compare value, implementation,
// cost and effect with figures worked out by hand. The managers and the simulation are shared
// objects, so SetUp and TearDown put the mods and the current mission into a known state.
class PolicyTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ClearMods();
        Mission.name = "Testland";
        // The manager keeps a pointer into this fixture object, so TearDown has to clear it before
        // the object is gone.
        SIM_GetMissions()->PCurrent = &Mission;
        SIM_GetMissionOptions()->difficulty = 0.5f; // the table's own figures
    }
    void TearDown() override
    {
        // The base fixture is torn down while the mission is still set; the pointer is cleared
        // afterwards.
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // Loads the groups and policies of the data root, with the statistic they act on.
    void Load(const std::string& root)
    {
        // Held by pointer because the root is known only when a test asks for it.
        Folder = std::make_unique<qvtest::InFolder>(root);
        ASSERT_TRUE(Folder->Ok);
        // GDP has to exist before ResolveConnections, which binds the effects named in the table
        // to their targets.
        GDP = AddNeuron("GDP", 0.0f, NEURON_SIMVALUE);
        // Groups come before policies, since a policy row names its group and is dropped when that
        // group is not found.
        SIM_GetPolicyGroupManager()->Initialise();
        Policies->Initialise();
        Policies->ResolveConnections();
        Sim->ResortNeurons();
    }
    void LoadFixture() { Load(qvtest::FixturePath("country")); }

    // One turn of the core, in the simulation's order: the policies, then every effect, then
    // every neuron.
    void Turn()
    {
        // The order matters: the tests expect an effect to show the value and implementation
        // reached in the same turn.
        Policies->NextTurn();
        for (SIM_NeuralEffect* effect : Sim->AllEffects)
            effect->NextTurn();
        for (SIM_Neuron* neuron : Sim->AllNeurons)
        {
            neuron->CalculateValue();
            // Recorded after the calculation, so the newest history entry is this turn's value.
            neuron->UpdateHistory();
        }
    }

    SIM_Policy* Policy(const char* name)
    {
        // A missing name is reported as a failure but null is still returned, so callers should
        // pass names that the loaded table holds.
        SIM_Policy* policy = Policies->GetPolicy(name);
        EXPECT_NE(policy, nullptr) << name;
        return policy;
    }

    float EffectOn(SIM_Neuron* target, SIM_Policy* policy)
    {
        // The target must already have an input from this policy, so this works only after the
        // connections are resolved.
        return target->GetInputFromHost(policy)->GetEffect();
    }

    SIM_Simulation* Sim = SIM_GetSimulation();
    SIM_PolicyManager* Policies = SIM_GetPolicyManager();
    SIM_Mission Mission;
    SIM_Neuron* GDP = nullptr;
    std::unique_ptr<qvtest::InFolder> Folder;
};
} // namespace

TEST_F(PolicyTest, ReadsARowIntoThePolicyAndItsCompanionNeurons)
{
    LoadFixture();
    // The four rows are TaxCut, StatePension, RoadTolls and HarbourDues, and between them they
    // cover the cancellable, forced, flagged and mission-bound cases.
    ASSERT_EQ(Policies->Policies.size(), 4u);
    SIM_Policy* tax = Policy("TaxCut");
    EXPECT_EQ(tax->GUIName, "Tax Cut");
    EXPECT_EQ(tax->Type, NEURON_POLICY);
    // Reading a row does not bring the policy into force; Implement or the forced introduction
    // does that.
    EXPECT_FALSE(tax->BActive);
    EXPECT_EQ(tax->IconTexture, "icons_taxcut.dds");
    EXPECT_EQ(tax->Description, "Lower rates of income tax.");
    EXPECT_EQ(tax->PGroup, SIM_GetPolicyGroupManager()->GetGroupByName("Economy"));
    EXPECT_EQ(tax->PSliderConfig->Name, "Levels");
    EXPECT_EQ((std::vector<int>{tax->IntroduceCost, tax->CancelCost, tax->RaiseCost, tax->LowerCost}),
              (std::vector<int>{10, 5, 3, 3}));
    EXPECT_EQ(tax->ImplementationTurns, 4);
    EXPECT_FLOAT_EQ(tax->Finance.CostAt0, 10.0f);
    EXPECT_FLOAT_EQ(tax->Finance.CostAt1, 50.0f);
    EXPECT_TRUE(tax->BCancellable);
    // The companions are named after the policy: a suffix on the internal name, and a bracketed
    // word on the displayed one.
    EXPECT_EQ(tax->CostNeuron.Name, "TaxCut_cost");
    EXPECT_EQ(tax->CostNeuron.GUIName, "Tax Cut(cost)");
    EXPECT_EQ(tax->IncomeNeuron.GUIName, "Tax Cut(income)");
    EXPECT_EQ(tax->CostNeuron.Type, NEURON_POLICY_COSTINCOME);
    // Without multiplier inputs both companions stay at 1.
    EXPECT_FLOAT_EQ(tax->CostNeuron.Value, 1.0f);
    EXPECT_FLOAT_EQ(tax->IncomeNeuron.Value, 1.0f);
    ASSERT_NE(tax->PPlayerInputNeuron, nullptr);
    EXPECT_EQ(tax->PPlayerInputNeuron->Name, "TaxCut_input");
    EXPECT_TRUE(tax->PPlayerInputNeuron->BHidden);
    // The slider's effect is spread over the implementation time, so 4 turns in the row give a
    // delay of 4.
    EXPECT_EQ(tax->GetInputEffect()->Delay, 4);
    ASSERT_EQ(tax->Outputs.size(), 1u);
    EXPECT_EQ(tax->Outputs.front()->PTarget, GDP);
    // An empty list is no restriction: IsAllowed answers true for this policy whatever the mission
    // is called.
    EXPECT_TRUE(tax->AllowedMissions.empty());

    // A one-character multiplier cell means no inputs.
    SIM_Policy* pension = Policy("StatePension");
    EXPECT_FALSE(pension->BCancellable);
    EXPECT_TRUE(pension->CostNeuron.Inputs.empty());
    // With no inputs the base of 1 is the whole value, so the multiplier leaves the cost as it is.
    EXPECT_FLOAT_EQ(pension->CostNeuron.Base, 1.0f);

    SIM_Policy* tolls = Policy("RoadTolls");
    EXPECT_EQ(tolls->Flags, (std::vector<std::string>{"MULTIPLYINCOME", "SEASONAL"}));
    EXPECT_TRUE(tolls->IsFlagSet("SEASONAL"));
    EXPECT_FALSE(tolls->IsFlagSet("seasonal"));
    // This row carries MULTIPLYINCOME, and of its two companions the income one is in mode 1 while
    // the cost one stays in mode 0.
    EXPECT_EQ(tolls->IncomeNeuron.Mode, 1);
    EXPECT_EQ(tolls->CostNeuron.Mode, 0);
    // With an input present the base is 0 instead of 1, so the multiplier comes from the input
    // alone.
    EXPECT_FLOAT_EQ(tolls->CostNeuron.Base, 0.0f);
    ASSERT_EQ(tolls->CostNeuron.Inputs.size(), 1u);
    EXPECT_EQ(tolls->CostNeuron.Inputs.front()->PHost, GDP);
    EXPECT_EQ(tolls->AllowedMissions, (std::vector<std::string>{"Testland"}));
    EXPECT_EQ(tolls->GetInputEffect()->Delay, 1); // no implementation time still waits one turn
}

TEST_F(PolicyTest, ANewPolicyStartsHalfwayAndTakesHoldTurnByTurn)
{
    LoadFixture();
    SIM_Policy* tax = Policy("TaxCut");
    tax->Implement();
    EXPECT_TRUE(tax->BActive);
    EXPECT_TRUE(tax->CostNeuron.BActive);
    EXPECT_FLOAT_EQ(tax->Value, 0.5f);
    EXPECT_FLOAT_EQ(tax->Implementation, 0.0f);
    EXPECT_EQ(tax->PGroup->Policies, (std::list<SIM_Policy*>{tax}));

    // The player raises the slider: the value follows by a quarter a turn (4 turns to move by 1),
    // implementation rises by 0.8 / 4 a turn under a vacant post, and the effect grows with both.
    tax->SetSlider(1.0f);
    // Both rows stop at 1: the value starts from 0.5 and gets there in two turns, implementation
    // starts from 0 and needs five.
    const float values[] = {0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    const float implementation[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (int turn = 0; turn < 6; ++turn)
    {
        Turn();
        EXPECT_NEAR(tax->Value, values[turn], 1e-6f) << "turn " << turn + 1;
        EXPECT_NEAR(tax->Implementation, implementation[turn], 1e-6f) << "turn " << turn + 1;
        // Slope times value times ministerial effect times implementation: 0.2 * 0.75 * 0.8 * 0.2
        // = 0.024 after the first turn, and 0.2 * 1 * 0.8 * 1 = 0.16 from the fifth on.
        EXPECT_NEAR(EffectOn(GDP, tax), 0.2f * values[turn] * 0.8f * implementation[turn], 1e-6f);
    }
}

TEST_F(PolicyTest, CancellingChargesItsCostAndReintroducingKeepsTheImplementation)
{
    LoadFixture();
    // Spending changes the balance only while this option is on.
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 1.0f);
    SIM_GetPoliticalCapital()->CurrentPoints = 20;
    SIM_Policy* tax = Policy("TaxCut");
    // Implement itself takes no points: the balance of 15 after Cancel is 20 less the cancel cost
    // of 5, without the introduction cost of 10.
    tax->Implement();
    Turn();
    Turn();
    // Two turns at 0.8 / 4 = 0.2 each.
    ASSERT_NEAR(tax->Implementation, 0.4f, 1e-6f);
    EXPECT_GT(tax->CostHistory[0], 0.0f);

    tax->Cancel();
    EXPECT_FALSE(tax->BActive);
    EXPECT_FALSE(tax->IncomeNeuron.BActive);
    EXPECT_TRUE(tax->PGroup->Policies.empty());
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 15);
    Turn();
    EXPECT_NEAR(tax->Implementation, 0.4f, 1e-6f); // no progress while cancelled
    // A cancelled policy still writes its finance history each turn, with a cost of 0.
    EXPECT_FLOAT_EQ(tax->CostHistory[0], 0.0f);
    EXPECT_FLOAT_EQ(EffectOn(GDP, tax), 0.0f);
    tax->Cancel(); // already cancelled: logged, nothing charged
    EXPECT_EQ(SIM_GetPoliticalCapital()->CurrentPoints, 15);

    tax->Implement();
    EXPECT_NEAR(tax->Implementation, 0.4f, 1e-6f);
    // The setting starts again at half, unlike the implementation, which carries on from 0.4.
    EXPECT_FLOAT_EQ(tax->Value, 0.5f);
    Turn();
    EXPECT_NEAR(tax->Implementation, 0.6f, 1e-6f);
    tax->Implement(); // already in force
    EXPECT_NE(ErrorLog().find("Policy Already cancelled"), std::string::npos);
    EXPECT_NE(ErrorLog().find("Policy already implemented"), std::string::npos);
}

TEST_F(PolicyTest, UncancellablePoliciesAllowedInTheMissionAreForcedIn)
{
    LoadFixture();
    Policies->ImplementUncancellablePolicies();
    SIM_Policy* pension = Policy("StatePension");
    EXPECT_TRUE(pension->BActive);
    // A forced policy skips the gradual rise and is fully implemented before the first turn.
    EXPECT_FLOAT_EQ(pension->Implementation, 1.0f);
    EXPECT_FLOAT_EQ(pension->PPlayerInputNeuron->Base, 0.5f);
    EXPECT_FLOAT_EQ(pension->Value, 0.5f);
    // The last entry is the oldest, so the past is filled in as if the policy had been in force
    // throughout.
    EXPECT_TRUE(pension->ActiveHistory[kNeuronHistory - 1]);
    EXPECT_FLOAT_EQ(pension->History[kNeuronHistory - 1], 0.5f);
    // Cost 20 at 0 and 60 at 1, at setting 0.5, times 1.0625 under a vacant post.
    for (float cost : pension->CostHistory)
        EXPECT_FLOAT_EQ(cost, 40.0f * 1.0625f);
    // Its effect works in full at once.
    EXPECT_FLOAT_EQ(pension->Outputs.front()->Throttle, 0.5f);
    // -0.1 * 0.5 * 0.8 = -0.04; implementation is 1 and drops out of the product.
    EXPECT_FLOAT_EQ(EffectOn(GDP, pension), -0.1f * 0.5f * 0.8f);

    EXPECT_FALSE(Policy("HarbourDues")->BActive); // restricted to another mission
    EXPECT_FALSE(Policy("TaxCut")->BActive);      // cancellable
}

TEST_F(PolicyTest, APolicyRestrictedToMissionsExistsOnlyInThoseOfThatExactName)
{
    LoadFixture();
    EXPECT_TRUE(Policy("TaxCut")->IsAllowed());
    EXPECT_TRUE(Policy("RoadTolls")->IsAllowed());
    EXPECT_FALSE(Policy("HarbourDues")->IsAllowed());
    // The policies read the mission through the manager's pointer, so the new name counts at once
    // without a reload. It differs from the table's entry in one letter's case.
    Mission.name = "testland";
    EXPECT_FALSE(Policy("RoadTolls")->IsAllowed());
    EXPECT_TRUE(Policy("TaxCut")->IsAllowed());
}

TEST_F(PolicyTest, TheMinisterInPostSetsTheMultipliersAndTheRateOfImplementation)
{
    LoadFixture();
    SIM_Policy* tax = Policy("TaxCut");
    // Refreshes the finance multipliers from the post, which is why it is called again after the
    // minister is appointed.
    tax->CalculateValue();
    // Vacant post.
    EXPECT_FLOAT_EQ(tax->Finance.IncomeMultiplier, 0.9375f);
    EXPECT_FLOAT_EQ(tax->Finance.CostMultiplier, 1.0625f);
    // The multipliers fit a straight line over competence: income 0.875 + 0.25 * 0.25 = 0.9375 and
    // cost 1.125 - 0.25 * 0.25 = 1.0625.
    EXPECT_FLOAT_EQ(tax->GetMinisterialCompetence(), 0.25f);
    EXPECT_FLOAT_EQ(tax->GetMinisterialEffect(), 0.8f);
    // Ministerial effect over implementation turns: 0.8 / 4 here, and 1.2 / 4 = 0.3 with the
    // minister below.
    EXPECT_FLOAT_EQ(tax->GetImplementationRate(), 0.2f);

    SIM_Minister* minister = new SIM_Minister; // the pool owns it
    minister->Effectiveness = 1.0f;
    minister->EffectMultiplier = 1.2f;
    tax->PGroup->SetMinister(minister);
    tax->CalculateValue();
    // At full effectiveness the same line ends at 0.875 + 0.25 = 1.125 for income and 1.125 - 0.25
    // = 0.875 for cost.
    EXPECT_FLOAT_EQ(tax->Finance.IncomeMultiplier, 1.125f);
    EXPECT_FLOAT_EQ(tax->Finance.CostMultiplier, 0.875f);
    EXPECT_FLOAT_EQ(tax->GetImplementationRate(), 0.3f);
    tax->Implement();
    tax->SetSlider(1.0f);
    Turn();
    // After one turn the value is 0.75 and implementation 0.3, which gives 0.2 * 0.75 * 1.2 * 0.3
    // = 0.054.
    EXPECT_NEAR(EffectOn(GDP, tax), 0.2f * 0.75f * 1.2f * 0.3f, 1e-6f);
}

TEST_F(PolicyTest, NoImplementationTimeTakesHoldInTheFirstTurn)
{
    LoadFixture();
    SIM_Policy* tolls = Policy("RoadTolls");
    tolls->Implement();
    EXPECT_FLOAT_EQ(tolls->Implementation, 0.0f);
    // Implement leaves implementation at 0 even with no implementation time; the turn takes it to
    // 1 in one step.
    Turn();
    EXPECT_FLOAT_EQ(tolls->Implementation, 1.0f);
}

TEST_F(PolicyTest, TheFinanceHistoriesMoveOneQuarterATurn)
{
    LoadFixture();
    SIM_Policy* tax = Policy("TaxCut");
    tax->Implement();
    tax->ApplyInitialSetting();
    // Halfway between 10 and 50 is 30, and the vacant post raises it to 31.875.
    const float atHalf = 30.0f * 1.0625f; // 10 at 0, 50 at 1
    EXPECT_FLOAT_EQ(tax->CostHistory[0], atHalf);
    EXPECT_FLOAT_EQ(tax->GetCost(), atHalf);
    // Asks for the cost at another setting without moving the slider: 10 + 0.25 * 40 = 20 before
    // the multiplier.
    EXPECT_FLOAT_EQ(tax->GetCostAtVal(0.25f), 20.0f * 1.0625f);
    EXPECT_FLOAT_EQ(tax->GetIncome(), 0.0f);
    Turn();
    EXPECT_FLOAT_EQ(tax->CostHistory[1], atHalf);
    tax->Cancel();
    Turn();
    EXPECT_FLOAT_EQ(tax->CostHistory[0], 0.0f);
    // The first entry has moved two places in two turns, the second of which added the 0 of the
    // cancelled policy.
    EXPECT_FLOAT_EQ(tax->CostHistory[2], atHalf);
    // The oldest entry is still 0, so ApplyInitialSetting does not fill the whole past the way a
    // forced introduction does.
    EXPECT_FLOAT_EQ(tax->CostHistory[kFinanceHistory - 1], 0.0f);
}

TEST_F(PolicyTest, ModRowsAreAppendedAndBrokenOrRepeatedRowsReported)
{
    qvtest::TempDir root;
    qvtest::TempDir mod;
    // The rows below refer to groups and sliders by name, so those two tables are copied and just
    // the policy table is made up.
    const std::string fixture = qvtest::FixturePath("country/data/simulation/");
    for (const char* table : {"policygroups.csv", "sliders.csv"})
        ASSERT_TRUE(qvtest::WriteFile(root / (std::string("data/simulation/") + table),
                                      qvtest::ReadFile(fixture + table)));
    // One good row, one naming a group that does not exist and one without the effects marker.
    ASSERT_TRUE(
        qvtest::WriteFile(root / "data/simulation/policies.csv",
                          "#,Tariff,Tariff,Levels,d,,1,1,1,1,Economy,1,2,,2,0,0,,#Effects,\"GDP,0+(0.1*x)\"\n"
                          "#,Orphan,Orphan,Levels,d,,1,1,1,1,Nowhere,1,2,,2,0,0,,#Effects\n"
                          "#,Garbled,Garbled,Levels,d,,1,1,1,1,Welfare,1,2,,2,0,0,,\"GDP,0+(0.1*x)\"\n"));
    ASSERT_TRUE(qvtest::WriteFile(mod / "data/simulation/policies.csv",
                                  "#,Tariff,Mod Tariff,Levels,d,,1,1,1,1,Economy,1,2,,2,0,0,,#Effects\n"
                                  "#,Levy,Mod Levy,Levels,d,,1,1,1,1,Economy,1,2,,2,0,0,,#Effects\n"));
    // Has to be set before Load reads the tables. The second folder does not exist, and loading
    // must carry on past it.
    APP_GetModSupport()->ModPaths = {mod.Path(), root / "absent"};
    Load(root.Path());

    std::vector<std::string> names;
    for (const SIM_Policy* policy : Policies->Policies)
        names.push_back(policy->GUIName);
    // The row without a group is dropped; the mod's row of a base row's name is left out, since
    // no saved game could tell the two apart, and its other rows come after the base ones.
    EXPECT_EQ(names, (std::vector<std::string>{"Tariff", "Garbled", "Mod Levy"}));
    EXPECT_EQ(Policies->GetPolicy("Tariff")->GUIName, "Tariff");
    EXPECT_EQ(
        ErrorCount("Policy [Tariff] left out: an earlier one has its name:game/src/sim/SIM_RecordNames.cpp"),
        1);
    // The report names the file and the row, so a mod's author can find the repeated entry.
    EXPECT_EQ(ErrorCount("(" + mod / "data/simulation/policies.csv" + ", row 1)"), 1) << ErrorLog();
    EXPECT_EQ(Policies->GetPolicy("Orphan"), nullptr);
    EXPECT_NE(ErrorLog().find("Failed to find policy group: [Nowhere]"), std::string::npos);
    // Without the marker the cell is taken as the marker, so the effect is lost.
    EXPECT_TRUE(BoxShown("Policy data corrupted"));
    // The row itself is kept; it loses its effects and nothing else.
    EXPECT_TRUE(Policies->GetPolicy("Garbled")->Outputs.empty());
}

TEST_F(PolicyTest, AnEstimatedPopularityKeepsItsRandomPartForTheTurn)
{
    LoadFixture();
    // The random source has to be ready before GetPopularity draws from it.
    GRandom::Init(40000, 1);
    SIM_Policy* tax = Policy("TaxCut");
    // No voters please anybody yet, so the estimate is the fuzz alone, clamped to 0..1.
    std::vector<float> drawn;
    for (int turn = 0; turn < 8; ++turn)
    {
        const float popularity = tax->GetPopularity();
        // Exact equality is right here: a second draw would almost surely differ, while the cached
        // number is the same one.
        EXPECT_EQ(tax->GetPopularity(), popularity); // served from the cache
        EXPECT_GE(popularity, 0.0f);
        EXPECT_LE(popularity, 0.05f); // "POLICY_POPULARITY_PREDICTION_FUZZINESS"
        drawn.push_back(popularity);
        // A new turn lets the estimate be drawn afresh.
        Turn();
    }
    // One differing draw is enough, since draws below 0 are clamped and may well repeat as 0.
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [&](float p) { return p != drawn.front(); }), 0);
    GRandom::Close();
}

TEST_F(PolicyTest, AfterLoadingAnActivePolicyRejoinsItsGroup)
{
    LoadFixture();
    // As the saved-game reader leaves them: flags set, lists not yet rebuilt.
    SIM_Policy* tax = Policy("TaxCut");
    SIM_Policy* tolls = Policy("RoadTolls");
    tax->BActive = true;
    // PostLoad goes by the active flag: it puts the policy back into its group's list and switches
    // both companion neurons on.
    tax->PostLoad();
    tolls->PostLoad();
    EXPECT_EQ(tax->PGroup->Policies, (std::list<SIM_Policy*>{tax}));
    EXPECT_TRUE(tax->CostNeuron.BActive);
    EXPECT_TRUE(tax->IncomeNeuron.BActive);
    // An inactive policy goes through the same call and joins nothing.
    EXPECT_TRUE(tolls->PGroup->Policies.empty());
    EXPECT_FALSE(tolls->CostNeuron.BActive);
}
