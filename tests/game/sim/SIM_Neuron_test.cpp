// Neurons: calculation, histories, name look-ups, connection cells and destruction during play.
#include "SIM_Neuron.h"

#include "GRandom.h"
#include "QVSimFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using NeuronTest = qvtest::SimTest;

// One host feeding the target. The rows of the table fill it by position, so the value has to stay
// ahead of the active flag.
struct Input
{
    float HostValue;
    bool BHostActive;
};

// One row of the calculation table, filled by position like the inputs inside it: a field added or
// moved here shifts the meaning of each row.
struct CalcCase
{
    const char* Name;
    // 0 sums the inputs, 1 multiplies them. The product starts at one, so a row without inputs and
    // with base 0.3 gives 1.3, not 0.3.
    int Mode;
    float Base;
    std::vector<Input> Inputs; // each through "0+(1.0*x)"
    bool BPrereqActive;
    float Min;
    float Max;
    float Expected;
};

// The sums by hand: 0.1 + 0.2 + 0.3 = 0.6; 0.9 + 0.9 = 1.8, cut to Max 1; -0.5 - 0.9 = -1.4,
// raised to Min -1. The row expecting 1.3 needs Max 2, as a Max of 1 would hide the result behind
// the clamp. The host of 0.0 in the product row is the telling one: were it not skipped, the
// result would be 0 instead of 0.5.
const CalcCase kCalcCases[] = {
    {"no inputs: the base", 0, 0.3f, {}, true, -1.0f, 1.0f, 0.3f},
    {"no inputs, product: one plus the base", 1, 0.3f, {}, true, -1.0f, 2.0f, 1.3f},
    {"inputs summed", 0, 0.1f, {{0.2f, true}, {0.3f, true}}, true, -1.0f, 1.0f, 0.6f},
    {"an inactive host adds nothing", 0, 0.0f, {{0.2f, true}, {0.9f, false}}, true, -1.0f, 1.0f, 0.2f},
    {"product", 1, 0.0f, {{0.5f, true}, {0.4f, true}}, true, -1.0f, 1.0f, 0.2f},
    {"product skips an inactive host", 1, 0.0f, {{0.5f, true}, {0.0f, false}}, true, -1.0f, 1.0f, 0.5f},
    {"clamped above", 0, 0.9f, {{0.9f, true}}, true, -1.0f, 1.0f, 1.0f},
    {"clamped below", 0, -0.5f, {{-0.9f, true}}, true, -1.0f, 1.0f, -1.0f},
    {"inactive prerequisite: 0", 0, 0.5f, {{0.3f, true}}, false, -1.0f, 1.0f, 0.0f},
    {"inactive prerequisite: 0 clamped to Min", 0, 0.5f, {}, false, 0.2f, 1.0f, 0.2f},
};

TEST_F(NeuronTest, CalculateValueCombinesInputsBasePrerequisitesAndRange)
{
    for (const CalcCase& c : kCalcCases)
    {
        SCOPED_TRACE(c.Name);
        SIM_Neuron* target = AddNeuron(std::string("T_") + c.Name);
        target->Mode = c.Mode;
        target->Base = c.Base;
        target->Min = c.Min;
        target->Max = c.Max;
        // Each target gets a prerequisite, an active one in most rows, so those rows also show
        // that an active prerequisite leaves the result alone.
        SIM_Neuron* prereq = AddNeuron("prereq", 0.0f, NEURON_PLAIN, c.BPrereqActive);
        target->PreRequisites.push_back(prereq);
        for (const Input& in : c.Inputs)
        {
            SIM_Neuron* host = AddNeuron("host", in.HostValue, NEURON_PLAIN, in.BHostActive);
            Link(host, target, "0+(1.0*x)");
            host->CalculateValue(); // no inputs: its value is its base
            // The value is set again after the calculation, and UpdateOutputs then pushes exactly
            // this number into the link. The target therefore reads the row's HostValue whatever
            // the calculation left behind.
            host->Value = in.HostValue;
            host->UpdateOutputs();
        }
        // The returned value and the stored one are both checked, since callers may use either.
        // The small tolerance allows for rounding in the float sums.
        EXPECT_NEAR(target->CalculateValue(), c.Expected, 1e-6f);
        EXPECT_NEAR(target->Value, c.Expected, 1e-6f);
    }
}

TEST_F(NeuronTest, CalculatingPushesTheValueIntoEveryOutput)
{
    SIM_Neuron* host = AddNeuron("Host");
    host->Base = 0.4f;
    SIM_NeuralEffect* first = Link(host, AddNeuron("A"), "0+(0.5*x)");
    SIM_NeuralEffect* second = Link(host, AddNeuron("B"), "0-(1.0*x)");
    // One calculation has to reach both links. Each link stores the raw 0.4 and applies its own
    // equation when asked: 0 + 0.5 * 0.4 = 0.2 for the first, 0 - 1.0 * 0.4 = -0.4 for the second.
    host->CalculateValue();
    EXPECT_FLOAT_EQ(first->DesiredThrottle, 0.4f);
    EXPECT_FLOAT_EQ(first->GetEffect(), 0.2f);
    EXPECT_FLOAT_EQ(second->GetEffect(), -0.4f);
}

TEST_F(NeuronTest, HistoryKeepsThirtyThreeTurnsClampedToUnitRange)
{
    SIM_Neuron* year = AddNeuron("_year", 0.0f, NEURON_SIMVALUE);
    year->Min = 0.0f;
    year->Max = 50.0f;
    // Forty turns are more than the 33 entries kept, so the oldest seven must fall out. Entry 0 is
    // the newest, hence entry 32 holds turn 40 - 32 = 8.
    for (int turn = 1; turn <= 40; ++turn)
    {
        year->Value = 0.25f * static_cast<float>(turn);
        year->BActive = turn % 2 == 0;
        year->UpdateHistory();
    }
    // Only the copy in the history is clamped; the value itself stays at 0.25 * 40 = 10.
    EXPECT_FLOAT_EQ(year->Value, 10.0f);
    EXPECT_FLOAT_EQ(year->History[0], 1.0f); // clamped, though the value runs to 50
    // Turn 40 is even and so active, turn 39 is odd and so inactive: the flags move along with the
    // values.
    EXPECT_TRUE(year->ActiveHistory[0]);
    EXPECT_FALSE(year->ActiveHistory[1]);
    EXPECT_FLOAT_EQ(year->History[32], 1.0f); // turn 8: 2.0, clamped
    // 32 is the last valid index. The writes to 33 and -1 must be ignored, and since 0.7 is stored
    // nowhere else, finding it in the array would show that one of them got through.
    year->SetHistory(32, 0.5f);
    year->SetHistory(33, 0.7f);
    year->SetHistory(-1, 0.7f);
    EXPECT_FLOAT_EQ(year->History[32], 0.5f);
    EXPECT_EQ(std::count(std::begin(year->History), std::end(year->History), 0.7f), 0);
}

TEST_F(NeuronTest, BackProjectionFillsTheHistoryAsIfThePresentHadAlwaysHeld)
{
    GRandom::Init(40000, 1);
    SIM_Neuron* neuron = AddNeuron("N", 0.6f);
    // The index moves one step for each number drawn, so comparing it before and after a call
    // counts the draws.
    const int before = GRandom::PrecalcIndex;
    neuron->BackProjectHistory(0.0f);
    EXPECT_EQ(GRandom::PrecalcIndex, before); // no noise, no draw
    EXPECT_EQ(std::count(std::begin(neuron->History), std::end(neuron->History), 0.6f), kNeuronHistory);
    EXPECT_EQ(std::count(std::begin(neuron->ActiveHistory), std::end(neuron->ActiveHistory), true),
              kNeuronHistory);

    // With noise, each entry costs one draw and lies within 0.1 of the present value on either
    // side. The extra 1e-6 covers float rounding at the edges.
    neuron->BackProjectHistory(0.1f);
    EXPECT_EQ(GRandom::PrecalcIndex, before + kNeuronHistory);
    for (float entry : neuron->History)
        EXPECT_NEAR(entry, 0.6f, 0.1f + 1e-6f);

    // For an inactive neuron the present is "off": the history becomes zeros and false flags, and
    // the 0.6 still held as its value and the noise asked for must not show.
    neuron->BActive = false;
    neuron->BackProjectHistory(0.1f);
    EXPECT_EQ(std::count(std::begin(neuron->History), std::end(neuron->History), 0.0f), kNeuronHistory);
    EXPECT_EQ(std::count(std::begin(neuron->ActiveHistory), std::end(neuron->ActiveHistory), false),
              kNeuronHistory);
}

TEST_F(NeuronTest, NameLookUpsFindTheOldestNeuronOfAName)
{
    SIM_Neuron* first = AddNeuron("Twin", 0.1f);
    SIM_Neuron* second = AddNeuron("Twin", 0.2f);
    SIM_Neuron* target = AddNeuron("Target");
    EXPECT_EQ(SIM_Neuron::GetNeuronFromName("Twin"), first);
    // A failed look-up returns null and leaves a line in the debug log.
    EXPECT_EQ(SIM_Neuron::GetNeuronFromName("twin"), nullptr); // case counts
    EXPECT_NE(DebugLog().find("Failed to find neuron"), std::string::npos);

    // The cell names its host, so it links to the older twin. The younger one is out of reach by
    // name and has to be linked by pointer, which is why the two checks below use different
    // look-ups.
    target->AddInputFromString("Twin,0+(1.0*x)");
    Link(second, target, "0+(1.0*x)");
    EXPECT_EQ(target->GetInputFromName("Twin")->PHost, first);
    EXPECT_EQ(target->GetInputFromHost(second)->PHost, second);
    // A neuron that is not among the hosts gives null, even when it is the target itself.
    EXPECT_EQ(target->GetInputFromHost(target), nullptr);
}

struct CellCase
{
    const char* Cell;
    int Inputs;           // effects into the target afterwards
    float Base;           // the target's base afterwards
    int Inertia;          // of the new effect
    const char* Equation; // of the new effect, blanks and parentheses dropped
    size_t PreRequisites;
    const char* Report; // text reported to the error log, or "" for no report
};

// A cell is a host name, an equation and an optional inertia, or a keyword followed by its
// arguments. An empty cell and a name without an equation are passed over silently; an unknown
// host or prerequisite is reported and adds nothing.
const CellCase kCells[] = {
    {"", 0, 0.0f, 0, "", 0, ""},
    {"Host", 0, 0.0f, 0, "", 0, ""},
    {"_default_,0.3", 0, 0.3f, 0, "", 0, ""},
    {"Host,0+(0.5*x)", 1, 0.0f, 0, "0+0.5*x", 0, ""},
    {"Host,0+(0.5*x),4", 1, 0.0f, 4, "0+0.5*x", 0, ""},
    {"Host,0+(0.5*x),0", 1, 0.0f, 0, "0+0.5*x", 0, ""},
    {"_random_,-0.1,0.1", 1, 0.0f, 0, "0+1.0*x", 0, ""},
    {"_prereq_,Host", 0, 0.0f, 0, "", 1, ""},
    {"_prereq_,Nobody", 0, 0.0f, 0, "", 0, "pneuron"},
    {"Nobody,0+(1.0*x)", 0, 0.0f, 0, "", 0, "Failed to find Nobody for Target,"},
};

TEST_F(NeuronTest, InputCellsMakeEffectsDefaultsAndPrerequisites)
{
    for (const CellCase& c : kCells)
    {
        SCOPED_TRACE(c.Cell);
        // Each row starts afresh. A name look-up returns the oldest match, so a Host left from the
        // row before would take this row's link, and an old box would fail the rows that expect no
        // report.
        Boxes.Boxes.clear();
        Owned.clear(); // during play: each neuron takes its effects with it
        SIM_Neuron* host = AddNeuron("Host", 0.5f);
        SIM_Neuron* target = AddNeuron("Target");
        target->AddInputFromString(c.Cell);
        // This has to stop the test on a mismatch, because the code below takes the front of the
        // list.
        ASSERT_EQ(static_cast<int>(target->Inputs.size()), c.Inputs);
        EXPECT_FLOAT_EQ(target->Base, c.Base);
        EXPECT_EQ(target->PreRequisites.size(), c.PreRequisites);
        if (*c.Report)
            EXPECT_NE(ErrorLog().find(c.Report), std::string::npos);
        else
            EXPECT_TRUE(Boxes.Boxes.empty());
        if (c.Inputs == 0) continue;
        const SIM_NeuralEffect* effect = target->Inputs.front();
        EXPECT_EQ(effect->PTarget, target);
        EXPECT_EQ(effect->InertialDrag, c.Inertia);
        EXPECT_STREQ(effect->Function, c.Equation);
        EXPECT_FLOAT_EQ(effect->Scale, 1.0f);
        // Finding the keyword at position 0 is a test for "starts with".
        if (std::string(c.Cell).rfind("_random_", 0) == 0)
        {
            // Each such cell makes a random neuron of its own, owned by the simulation.
            const SIM_RandomNeuron* source = SIM_GetSimulation()->RandomNeurons.back();
            EXPECT_EQ(effect->PHost, source);
            EXPECT_FLOAT_EQ(source->Lower, -0.1f);
            EXPECT_FLOAT_EQ(source->Upper, 0.1f);
            EXPECT_EQ(source->Type, NEURON_RANDOM);
            EXPECT_TRUE(source->BActive && source->BHidden);
            // The link of a random neuron starts fully open.
            EXPECT_FLOAT_EQ(effect->Throttle, 1.0f);
        }
        else
        {
            EXPECT_EQ(effect->PHost, host);
            // A link to a named host starts at 0 although the host already stands at 0.5: the
            // value arrives only once the host pushes it.
            EXPECT_FLOAT_EQ(effect->Throttle, 0.0f);
        }
    }
}

TEST_F(NeuronTest, OutputCellsLinkToTargetsAndOnlyWarnAboutMissingOnes)
{
    SIM_Neuron* host = AddNeuron("Host");
    SIM_Neuron* target = AddNeuron("Target");
    host->AddEffectFromString("Target,0+(0.25*x),3");
    host->AddEffectFromString("Target,0+(0.25*x)");
    host->AddEffectFromString("Nobody,0+(1.0*x)");
    // Without an equation the cell is skipped in silence, so only the first two calls make
    // effects.
    host->AddEffectFromString("Target");
    ASSERT_EQ(host->Outputs.size(), 2u); // the same target named twice gives two effects
    EXPECT_EQ(host->Outputs.front()->PTarget, target);
    EXPECT_EQ(host->Outputs.front()->InertialDrag, 3);
    EXPECT_EQ(target->Inputs.size(), 2u);
    // A missing target goes to the debug log alone, whereas an input cell with an unknown host is
    // reported as an error.
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_NE(DebugLog().find("Failed to find Nobody for Host,"), std::string::npos);
}

TEST_F(NeuronTest, RandomNeuronsDrawBetweenTheirBounds)
{
    GRandom::Init(40000, 1);
    SIM_Neuron* target = AddNeuron("Target");
    target->AddInputFromString("_random_,0.2,0.3");
    SIM_RandomNeuron* source = SIM_GetSimulation()->RandomNeurons.back();
    for (int i = 0; i < 20; ++i)
    {
        // Each calculation draws anew and pushes the number into the link at once. The link made
        // by the cell passes it on unchanged (0 + 1.0 * x), so effect and value must agree on
        // every round.
        const float v = source->CalculateValue();
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.3f);
        EXPECT_FLOAT_EQ(target->Inputs.front()->GetEffect(), v);
    }
}

TEST_F(NeuronTest, DestroyingANeuronDuringPlayFreesItsEffectsBothWays)
{
    SIM_Neuron* upstream = AddNeuron("Up", 0.5f);
    SIM_Neuron* downstream = AddNeuron("Down");
    // Made with new rather than through AddNeuron because the test deletes it itself; a neuron
    // owned by the fixture would be deleted a second time at the end.
    SIM_Neuron* doomed = new SIM_Neuron;
    doomed->Name = "Doomed";
    doomed->BActive = true;
    SIM_GetSimulation()->AddNeuron(doomed);
    SIM_NeuralEffect* in = Link(upstream, doomed, "0+(1.0*x)");
    SIM_NeuralEffect* out = Link(doomed, downstream, "0+(1.0*x)");
    // A link to itself sits in both the input and the output list of the same neuron, yet it must
    // be freed just once.
    SIM_NeuralEffect* self = Link(doomed, doomed, "0+(1.0*x)");
    // The slots are noted before the deletion, because the effects are given back with the neuron.
    const int inSlot = in->PoolIndex;
    const int outSlot = out->PoolIndex;
    const int selfSlot = self->PoolIndex;

    delete doomed;

    EXPECT_TRUE(upstream->Outputs.empty());
    EXPECT_TRUE(downstream->Inputs.empty());
    EXPECT_TRUE(SIM_GetSimulation()->AllEffects.empty());
    const SIM_NeuralFactory* pool = SIM_GetNeuralFactory();
    EXPECT_FALSE(pool->BInUse[inSlot] || pool->BInUse[outSlot] || pool->BInUse[selfSlot]);
    EXPECT_EQ(SIM_Neuron::GetNeuronFromName("Doomed"), nullptr);
    const auto& all = SIM_GetSimulation()->AllNeurons;
    // Only the address is compared here; the deleted neuron is not read.
    EXPECT_EQ(std::find(all.begin(), all.end(), doomed), all.end());

    // The survivors calculate without the gone neuron.
    downstream->Base = 0.1f;
    EXPECT_FLOAT_EQ(downstream->CalculateValue(), 0.1f);
    // This pushes into the outputs, so an effect left behind in the list would be touched here.
    upstream->CalculateValue();
}

TEST_F(NeuronTest, ForgettingLinksLeavesTheEffectsToThePool)
{
    SIM_Neuron* group = AddNeuron("Group", 0.5f);
    SIM_Neuron* voter = AddNeuron("Voter");
    SIM_NeuralEffect* link = Link(group, voter, "0+(x*1.0)");
    voter->PreRequisites.push_back(group);
    // Only the voter's own three lists are emptied. The effect keeps its slot in the pool and
    // stays in the group's outputs, so whoever calls this has to deal with the effects separately.
    voter->ForgetLinks();
    EXPECT_TRUE(voter->Inputs.empty() && voter->Outputs.empty() && voter->PreRequisites.empty());
    EXPECT_TRUE(SIM_GetNeuralFactory()->BInUse[link->PoolIndex]);
    EXPECT_EQ(group->Outputs.size(), 1u);
}
} // namespace
