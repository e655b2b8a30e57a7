// The simulation: the order of a new game, a turn and a release, the type buckets, the warm-up
// and the global neurons.
#include "SIM_Simulation.h"

#include "GRandom.h"
#include "QVSimFixture.h"
#include "QVSimOrder.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Checks the simulation's life cycle and its calculation passes. The order tests keep a step
// recorder alive around Initialise, NextTurn, PreLoad or Release and compare the recorded names
// with an expected list. Others build small graphs with AddNeuron and Link, call ResortNeurons to
// fill the core and voter lists, then run a pass and read values and history. The simulation,
// mission manager and gameplay object are shared between tests, so state set on them has to be put
// back.
class SimulationTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Mission.path = Work / "mission/mission.txt";
        qvtest::WriteFile(Mission.path, "[config]\nname=Test\n");
        SIM_GetMissions()->PCurrent = &Mission;
    }
    void TearDown() override
    {
        SimTest::TearDown();
        // Mission is a member of this fixture, so the manager would keep a dangling pointer after
        // the test without this reset.
        SIM_GetMissions()->PCurrent = nullptr;
    }

    SIM_Simulation* Sim = SIM_GetSimulation();
    SIM_Mission Mission;
};

TEST_F(SimulationTest, NewGameTurnAndReleaseCallTheManagersInTheirOrder)
{
    // The script is empty but still gets its run step, which the 1 passed to NewGameSteps accounts
    // for.
    qvtest::WriteFile(Work / "mission/scripts/start.txt", "");
    const int mods = static_cast<int>(APP_GetModSupport()->ModPaths.size());
    qvtest::StepRecorder recorder;
    Sim->Initialise();
    EXPECT_EQ(recorder.Names(), qvtest::NewGameSteps(1, mods));
    EXPECT_TRUE(Sim->BInitialised);
    EXPECT_FALSE(SIM_NeuralEffect::FirstCalc);

    // Cleared so that the next comparison sees the steps of the turn alone.
    recorder.Clear();
    Sim->NextTurn();
    EXPECT_EQ(recorder.Names(), qvtest::kTurnSteps);

    recorder.Clear();
    Sim->Release();
    EXPECT_EQ(recorder.Names(), qvtest::kReleaseSteps);
    EXPECT_FALSE(Sim->BInitialised);
}

TEST_F(SimulationTest, PreLoadSetsTheManagersUpAgainWithoutRefillingOrWarmingUp)
{
    qvtest::StepRecorder recorder;
    Sim->PreLoad();
    // The release steps lead the list, so loading begins from an emptied simulation. Every
    // ResolveConnections follows the last Initialise, since a connection may name a neuron from
    // another manager's table.
    EXPECT_EQ(
        recorder.Names(),
        qvtest::Concat(
            {qvtest::kReleaseSteps,
             {"SIM_Simulation::InitialiseGlobals", "SIM_FinanceManager::Initialise",
              "SIM_PartyManager::Initialise", "SIM_VoterManager::PreLoad", "SIM_PressureGroupManager::Open",
              "SIM_PolicyGroupManager::Initialise", "SIM_EventManager::Initialise",
              "SIM_PolicyManager::Initialise", "SIM_SimValueManager::Initialise",
              "SIM_SituationManager::Initialise", "SIM_MinisterManager::PreLoad",
              "SIM_GrudgeManager::Initialise", "SIM_DilemmaManager::ResolveConnections",
              "SIM_PolicyManager::ResolveConnections", "SIM_EventManager::ResolveConnections",
              "SIM_SimValueManager::ResolveConnections", "SIM_SituationManager::ResolveConnections"}}));
    EXPECT_NE(Sim->PGlobals[SIM_Simulation::GLOBAL_WINNING], nullptr);
}

TEST_F(SimulationTest, ALoadedGameGetsTheOverridesButNotTheScripts)
{
    qvtest::WriteFile(Work / "mission/scripts/start.txt", "");
    qvtest::StepRecorder recorder;
    Sim->ApplyMissionSpecificData(false);
    const qvtest::Steps steps = recorder.Names();
    // The script file exists, so a count of 0 comes from the false argument and not from an empty
    // folder.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "SIM_Script::RunScript"), 0);
    EXPECT_GE(std::count(steps.begin(), steps.end(), "SIM_OverrideManager::Load"), 2);
}

struct GlobalCase
{
    int Slot;
    const char* Name;
    float Base;
    float Max;
    bool BActive;
    bool BHidden;
};

// Globals are fetched by index, as with GLOBAL_WINNING and GLOBAL_YEAR in these tests, so a
// changed order would hand callers a different neuron. The year alone has a Max above 1.
const GlobalCase kGlobals[] = {
    {0, "_global_socialism", 0.5f, 1.0f, true, false},
    {1, "_global_liberalism", 0.5f, 1.0f, true, false},
    {2, "_security_", 0.0f, 1.0f, false, true},
    {3, "_winning_", 0.0f, 1.0f, true, true},
    {4, "", 0.0f, 1.0f, false, true},
    {5, "_effectivedebt_", 0.0f, 1.0f, true, true},
    {6, "_globaleconomy_", 0.0f, 1.0f, true, false},
    {7, "_global_interest_rates_", 0.5f, 1.0f, true, true},
    {8, "_year", 0.0f, 50.0f, true, false},
};

TEST_F(SimulationTest, GlobalNeuronsKeepTheirSlots)
{
    Sim->InitialiseGlobals();
    for (const GlobalCase& c : kGlobals)
    {
        SCOPED_TRACE(c.Slot);
        const SIM_Neuron* neuron = Sim->PGlobals[c.Slot];
        ASSERT_NE(neuron, nullptr);
        EXPECT_EQ(neuron->Name, c.Name);
        EXPECT_EQ(neuron->Type, NEURON_SIMVALUE);
        EXPECT_FLOAT_EQ(neuron->Base, c.Base);
        EXPECT_FLOAT_EQ(neuron->Value, c.Base); // calculated once when set up
        EXPECT_FLOAT_EQ(neuron->Max, c.Max);
        EXPECT_EQ(neuron->BActive, c.BActive);
        EXPECT_EQ(neuron->BHidden, c.BHidden);
    }
    EXPECT_EQ(Sim->PGlobals[7]->GUIName, "Global Interest Rates");
    // The name lookup and the slot must lead to the same object, not to two copies.
    EXPECT_EQ(Sim->GetNeuronByName("_winning_"), Sim->PGlobals[3]);

    // Release must null the slots as well as empty both neuron lists, or PGlobals would point at
    // neurons that are gone.
    Sim->Release();
    for (const SIM_Neuron* neuron : Sim->PGlobals)
        EXPECT_EQ(neuron, nullptr);
    EXPECT_TRUE(Sim->AllNeurons.empty());
    EXPECT_TRUE(SIM_Neuron::All.empty());
    EXPECT_FLOAT_EQ(Sim->CalcCRC(), 0.0f);
}

TEST_F(SimulationTest, TheYearFollowsTheTurnCounterWhileItsHistoryIsClamped)
{
    Sim->InitialiseGlobals();
    Sim->ResortNeurons();
    SIM_GetGameplay()->CurrentTurn = 8;
    Sim->NextTurn();
    // The gameplay object outlives the test, so the counter goes back to 0 before another test can
    // see turn 8.
    SIM_GetGameplay()->CurrentTurn = 0;
    // Turn 8 gives year 8 / 4 = 2. The Value may go up to this neuron's Max of 50, while its
    // history entry is held at 1.
    EXPECT_FLOAT_EQ(Sim->PGlobals[SIM_Simulation::GLOBAL_YEAR]->Value, 2.0f);
    EXPECT_FLOAT_EQ(Sim->PGlobals[SIM_Simulation::GLOBAL_YEAR]->History[0], 1.0f);
}

TEST_F(SimulationTest, ResortingOrdersByTypeBucketsAndSplitsTheEffects)
{
    // Added in an order unlike the turn order; two of type 5 keep theirs.
    SIM_Neuron* voter = AddNeuron("voter", 0, NEURON_VOTER);
    SIM_Neuron* group = AddNeuron("group", 0, NEURON_VOTERTYPE);
    SIM_Neuron* stat1 = AddNeuron("stat1", 0, NEURON_SIMVALUE);
    SIM_Neuron* policy = AddNeuron("policy", 0, NEURON_POLICY);
    SIM_Neuron* income = AddNeuron("voterincome", 0, NEURON_VOTER_INCOME);
    SIM_Neuron* stat2 = AddNeuron("stat2", 0, NEURON_SIMVALUE);
    SIM_Neuron* plain = AddNeuron("plain", 0, NEURON_PLAIN);
    SIM_Neuron* minister = AddNeuron("minister", 0, NEURON_MINISTER);
    SIM_Neuron* cynicism = AddNeuron("cynicism", 0, NEURON_VOTERTYPE_CYNICISM);
    SIM_NeuralEffect* groupToStat = Link(group, stat1, "0+(1.0*x)");
    SIM_NeuralEffect* statToGroup = Link(stat1, group, "0+(1.0*x)");
    SIM_NeuralEffect* groupToVoter = Link(group, voter, "0+(x*1.0)");
    SIM_NeuralEffect* policyToStat = Link(policy, stat2, "0+(1.0*x)");

    Sim->ResortNeurons();

    // The order is not that of the type numbers: the dump test prints a policy as type 10 and a
    // statistic as type 5, yet policies come first here. Within one type the order of adding is
    // kept, so stat1 stays ahead of stat2.
    const std::list<SIM_Neuron*> all = {plain,  policy, stat1,    stat2, minister,
                                        income, group,  cynicism, voter};
    EXPECT_EQ(Sim->AllNeurons, all);
    const std::list<SIM_Neuron*> core = {plain, policy, stat1, stat2, minister};
    EXPECT_EQ(Sim->CoreNeurons, core);
    const std::list<SIM_Neuron*> voterSide = {income, group, cynicism, voter};
    EXPECT_EQ(Sim->VoterNeurons, voterSide);
    // An effect belongs to the side of its target, not its host. groupToStat starts at a voter
    // group but feeds a statistic, so it is a core effect, while statToGroup is a voter effect.
    EXPECT_EQ(Sim->CoreEffects, (std::vector<SIM_NeuralEffect*>{groupToStat, policyToStat}));
    EXPECT_EQ(Sim->VoterEffects, (std::vector<SIM_NeuralEffect*>{statToGroup, groupToVoter}));
}

TEST_F(SimulationTest, TheWarmUpFillsThirtyThreeTurnsOfHistory)
{
    // Feeds itself: each pass adds 0.1, so the history holds 0.1, 0.2 ... oldest last.
    SIM_Neuron* counter = AddNeuron("counter");
    // Each pass gives Base plus the neuron's previous value: 0.1 + 0 = 0.1, then 0.1 + 0.1 = 0.2,
    // and so on until the limit of 1.0 at pass 10.
    counter->Base = 0.1f;
    Link(counter, counter, "0+(1.0*x)");
    SIM_Neuron* voter = AddNeuron("voter", 0, NEURON_VOTER);
    Link(counter, voter, "0+(x*1.0)");
    Sim->ResortNeurons();
    Sim->PreCalcCoreSimulation();

    // Index 0 is the newest entry, so pass 1 is found at History[32] with 0.1 and pass 33 at
    // History[0] with 1.0.
    for (int pass = 1; pass <= 33; ++pass)
        EXPECT_NEAR(counter->History[33 - pass], std::min(1.0f, 0.1f * static_cast<float>(pass)), 1e-5f)
            << pass;
    // The voter side is calculated once, on the warmed-up core.
    EXPECT_FLOAT_EQ(voter->Value, 1.0f);
    EXPECT_FLOAT_EQ(voter->History[0], 1.0f);
    // A second voter pass would have pushed another 1.0 into this entry.
    EXPECT_FLOAT_EQ(voter->History[1], 0.0f);
    EXPECT_FALSE(SIM_NeuralEffect::FirstCalc);
}

TEST_F(SimulationTest, EveryNewGameReplaysTheSameRandomNumbers)
{
    Sim->Initialise();
    const float first = GRandom::RandUnitFloat();
    // This extra draw moves the generator on, so the match below can only come from Initialise
    // seeding it again.
    GRandom::RandUnitFloat();
    Sim->Initialise();
    EXPECT_FLOAT_EQ(GRandom::RandUnitFloat(), first);
}

TEST_F(SimulationTest, LookUpsReportOnlyMissingNeurons)
{
    SIM_Neuron* a = AddNeuron("A");
    SIM_Neuron* b = AddNeuron("B");
    SIM_NeuralEffect* ab = Link(a, b, "0+(1.0*x)");
    EXPECT_EQ(Sim->GetEffect("A", "B"), ab);
    // The arguments are host, then target. Both neurons exist here, so the missing reverse link is
    // an ordinary null answer and leaves nothing in the log.
    EXPECT_EQ(Sim->GetEffect("B", "A"), nullptr);
    EXPECT_EQ(DebugLog().find("Failed"), std::string::npos);
    EXPECT_EQ(Sim->GetNeuronByName("C"), nullptr);
    EXPECT_NE(DebugLog().find("Failed to find neuron: [C]"), std::string::npos);
}

TEST_F(SimulationTest, PostLoadResortsRecomputesAndHoldsTheWinningBalance)
{
    Sim->InitialiseGlobals();
    SIM_Neuron* winning = Sim->PGlobals[SIM_Simulation::GLOBAL_WINNING];
    winning->Value = 0.7f; // as a saved game restores it
    SIM_Neuron* stat = AddNeuron("stat", 0, NEURON_SIMVALUE);
    SIM_NeuralEffect* effect = Link(winning, stat, "0+(0.5*x)");
    effect->SetDesiredOutputThrottle(0.7f);
    Sim->PostLoad();
    // Nothing feeds the winning balance here, so a recalculation from its starting Base of 0 would
    // lose the restored 0.7. PostLoad moves the value into Base to keep it.
    EXPECT_FLOAT_EQ(winning->Base, 0.7f);
    // With x at 0.7 the equation gives 0 + 0.5 * 0.7 = 0.35.
    EXPECT_FLOAT_EQ(effect->GetEffect(), 0.35f);
    // The test never calls ResortNeurons itself, so a filled list shows that PostLoad did the
    // sorting.
    EXPECT_EQ(Sim->CoreEffects.size(), 1u);
}

TEST_F(SimulationTest, DeveloperChecksLeaveOutEventsDilemmasAndRandomNeurons)
{
    AddNeuron("stat", 0.25f, NEURON_SIMVALUE);
    AddNeuron("event", 0.5f, NEURON_EVENT);
    AddNeuron("dilemma", 0.5f, NEURON_DILEMMA);
    AddNeuron("policy", 0.5f, NEURON_POLICY);
    // The sum is 0.25 + 0.5 = 0.75; counting the event and the dilemma would make it 1.75.
    EXPECT_FLOAT_EQ(Sim->CalcCRC(), 0.75f);
    Sim->DebugDumpData(Work / "dump.txt");
    // The dump skips the same neurons as the checksum. Its lines follow the list as it stands,
    // here the order of adding, because nothing has sorted it.
    EXPECT_EQ(qvtest::ReadFile(Work / "dump.txt"), "[5][stat][0] - 0.250000\n[10][policy][0] - 0.500000\n");
}
} // namespace
