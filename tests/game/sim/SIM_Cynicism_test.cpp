// Cynicism: flip-flops found in the change log, and policy changes made just before or just
// after an election, each leaving cynicism grudges on the voter groups concerned.
#include "SIM_Cynicism.h"

#include "QVHappenFixture.h"
#include "SIM_Changelog.h"
#include "SIM_ElectionManager.h"
#include "SIM_Policy.h"
#include "SIM_Statistics.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The grudges below are compared with these values exactly, so they have to follow the fixture's
// data.
constexpr float kFlipFlopEffect = 0.05f; // the fixture's tuning constants
constexpr float kGrudgeDecay = 0.8f;
constexpr float kHappiness = 0.1f;
// Negative, so a loss that adds cynicism is expected as -kSadness, which is 0.1.
constexpr float kSadness = -0.1f;

// The fixture makes one policy that acts on two voter groups and on GDP. Tests write an earlier
// change to the shared log, ask the shared cynicism object about a new one, and read the result
// from the grudges and the flip-flop statistic.
class CynicismTest : public qvtest::HappenTest
{
protected:
    void SetUp() override
    {
        HappenTest::SetUp();
        SIM_GetChangelog()->Clear();
        Poor = Group("Poor");
        Wealthy = Group("Wealthy");
        Tax = Own(new SIM_Policy);
        Tax->Name = "IncomeTax";
        SIM_GetSimulation()->AddNeuron(Tax);
        Link(Tax, Poor, "0+(0.2*x)");
        // GDP is no voter group; it is linked between the two groups to show that it is skipped
        // without ending the walk over the effects.
        Link(Tax, GDP, "0+(0.1*x)");
        Link(Tax, Wealthy, "0-(0.3*x)");
        SIM_GetElections()->TermLength = 16;
        // With this default the election rules stay quiet, so a grudge in the flip-flop tests
        // comes from the flip-flop alone.
        SIM_GetElections()->TurnsUntilElection = 8; // neither just before nor just after
    }

    SIM_VoterType* Group(const std::string& name)
    {
        SIM_VoterType* group = Own(new SIM_VoterType);
        group->Name = name;
        // Grudges are found by the name of their target, so the cynicism neuron needs a name that
        // differs from group to group.
        group->CynicismNeuron.Name = name + "_cynicism";
        return group;
    }
    static void Log(SIM_ChangeEvent::CHANGETYPE type, const char* name, int turn)
    {
        // The record takes the current turn, so this moves the game's turn and leaves it there. A
        // caller that needs another turn must set it afterwards.
        SIM_GetGameplay()->CurrentTurn = turn;
        SIM_GetChangelog()->AddEvent(type, name, nullptr);
    }
    // The values of the cynicism grudges on the group, in the order made.
    static std::vector<float> Cynicism(const SIM_VoterType* group)
    {
        std::vector<float> values;
        for (SIM_Grudge* grudge : GrudgesOn(group->CynicismNeuron.Name))
        {
            // Decay and the empty name are checked here so that the tests need to compare nothing
            // but the values.
            EXPECT_FLOAT_EQ(grudge->Decay, kGrudgeDecay);
            EXPECT_EQ(grudge->Name, "");
            values.push_back(grudge->Value);
        }
        return values;
    }
    static float FlipFlops() { return SIM_GetStatistics()->GetStatistic("FLIPFLOPS"); }

    SIM_VoterType* Poor = nullptr;
    SIM_VoterType* Wealthy = nullptr;
    SIM_Policy* Tax = nullptr;
};

// The first two go through CheckPolicyChange, the other two through CheckPolicyActivation.
enum Change
{
    RAISE,
    LOWER,
    INTRODUCE,
    CANCEL
};

TEST_F(CynicismTest, OnlyTheOppositeChangeWithinTheWindowIsAFlipFlop)
{
    // With the change at turn 10, a record of turn 6 is 4 turns old and counts, and one of turn 5
    // is too old. The record must be the opposite change and of the same policy.
    struct
    {
        const char* what;
        SIM_ChangeEvent::CHANGETYPE earlier;
        const char* policy;
        int turn; // of the earlier record; the change comes at turn 10, the window is 4
        Change change;
        bool flipFlop;
    } const cases[] = {
        {"raise after a lowering 4 turns ago", SIM_ChangeEvent::SLIDER_LOWERED, "IncomeTax", 6, RAISE, true},
        {"raise after a lowering 5 turns ago", SIM_ChangeEvent::SLIDER_LOWERED, "IncomeTax", 5, RAISE, false},
        {"raise after a raise", SIM_ChangeEvent::SLIDER_RAISED, "IncomeTax", 9, RAISE, false},
        {"lower after a raise", SIM_ChangeEvent::SLIDER_RAISED, "IncomeTax", 10, LOWER, true},
        {"lowering another policy", SIM_ChangeEvent::SLIDER_RAISED, "Other", 9, LOWER, false},
        {"introduce after a cancellation", SIM_ChangeEvent::POLICY_CANCELLED, "IncomeTax", 7, INTRODUCE,
         true},
        {"cancel after an introduction", SIM_ChangeEvent::POLICY_INTRODUCED, "IncomeTax", 7, CANCEL, true},
        {"cancel long after an introduction", SIM_ChangeEvent::POLICY_INTRODUCED, "IncomeTax", 3, CANCEL,
         false},
        {"introduce after an introduction", SIM_ChangeEvent::POLICY_INTRODUCED, "IncomeTax", 9, INTRODUCE,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SIM_GetChangelog()->Clear();
        SIM_GetGrudgeManager()->ClearGrudges();
        // The statistic is not reset between the cases, so the difference is what counts.
        const float before = FlipFlops();
        Log(c.earlier, c.policy, c.turn);
        // Log has moved the turn back to that of the earlier record, so it is set to the turn of
        // the change.
        SIM_GetGameplay()->CurrentTurn = 10;
        // CheckPolicyActivation gets no direction; the state of the policy tells it whether this
        // was an introduction or a cancellation, so it must be set before the call.
        Tax->BActive = c.change != CANCEL;
        if (c.change == RAISE || c.change == LOWER)
            SIM_GetCynicism()->CheckPolicyChange(Tax, c.change == RAISE);
        else
            SIM_GetCynicism()->CheckPolicyActivation(Tax);

        // Poor gains from the policy and Wealthy loses by it, yet both get the same grudge: the
        // sign of the effect plays no part.
        const std::vector<float> expected =
            c.flipFlop ? std::vector<float>{kFlipFlopEffect} : std::vector<float>{};
        EXPECT_EQ(Cynicism(Poor), expected);
        EXPECT_EQ(Cynicism(Wealthy), expected);
        EXPECT_TRUE(GrudgesOn("GDP").empty());
        EXPECT_FLOAT_EQ(FlipFlops() - before, c.flipFlop ? 1.0f : 0.0f);
    }
    // Four of the nine cases are flip-flops, and the file holds their running total.
    EXPECT_NE(qvtest::ReadFile(User / "stats.ini").find("FLIPFLOPS = 4.0000"), std::string::npos);
}

TEST_F(CynicismTest, AFlipFlopCountsOncePerChangeAndOncePerEffect)
{
    // This makes two links to Poor against one to Wealthy, hence two grudges against one below.
    Link(Tax, Poor, "0+(0.1*x)"); // a second effect on the same group
    Log(SIM_ChangeEvent::SLIDER_LOWERED, "IncomeTax", 8);
    // Two earlier lowerings both lie within the window at turn 9, but the raise still adds a
    // single flip-flop.
    Log(SIM_ChangeEvent::SLIDER_LOWERED, "IncomeTax", 9);

    SIM_GetCynicism()->CheckPolicyChange(Tax, true);

    EXPECT_EQ(Cynicism(Poor), (std::vector<float>{kFlipFlopEffect, kFlipFlopEffect}));
    EXPECT_EQ(Cynicism(Wealthy), std::vector<float>{kFlipFlopEffect});
    EXPECT_FLOAT_EQ(FlipFlops(), 1.0f);
}

TEST_F(CynicismTest, APolicyWithoutVoterGroupsOnlyCounts)
{
    SIM_Policy* quiet = Own(new SIM_Policy);
    quiet->Name = "Quiet";
    // The sole effect goes to GDP, so there is nobody to hold a grudge while the statistic still
    // rises.
    Link(quiet, GDP, "0+(0.1*x)");

    SIM_GetCynicism()->ApplyFlipFlop(quiet);

    EXPECT_TRUE(SIM_GetGrudgeManager()->Grudges.empty());
    EXPECT_FLOAT_EQ(FlipFlops(), 1.0f);

    // Both calls report the null policy and return without counting, which is why two errors are
    // expected and the statistic stays at 1.
    SIM_GetCynicism()->ApplyFlipFlop(nullptr);
    SIM_GetCynicism()->CheckPolicyChange(nullptr, true);
    EXPECT_EQ(ErrorCount("-- ppol"), 2);
    EXPECT_FLOAT_EQ(FlipFlops(), 1.0f);
}

TEST_F(CynicismTest, ChangesAroundAnElection)
{
    SIM_Neuron* mood = AddNeuron("Mood");
    // The window covers two turns before the election but not three, and in a 16-turn term 15
    // turns left means one turn after. Before an election a gain counts, after it a loss does. The
    // link multiplies by 1.0, so a heading of 0.5 is a change of 0.5, while 0.05 is too small to
    // matter.
    struct
    {
        const char* what;
        int turnsUntilElection; // of a 16-turn term
        float heading;          // the input the effect moves to; it has no effect yet
        std::vector<float> grudges;
    } const cases[] = {
        {"three turns before, a big gain", 3, 0.5f, {}},
        {"two turns before, a big gain", 2, 0.5f, {kHappiness}},
        {"two turns before, a small gain", 2, 0.05f, {}},
        {"one turn after, a big loss", 15, -0.5f, {-kSadness}},
        {"one turn after, a small loss", 15, -0.05f, {}},
        {"mid-term, a big loss", 8, -0.5f, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SIM_GetGrudgeManager()->ClearGrudges();
        SIM_GetElections()->TurnsUntilElection = c.turnsUntilElection;
        // A new effect for each case, so its present output is still 0 and the heading alone gives
        // the size of the change.
        SIM_NeuralEffect* effect = Link(mood, Poor, "0+(1.0*x)");
        effect->SetDesiredOutputThrottle(c.heading);

        SIM_GetCynicism()->ApplyCynicism(effect);

        EXPECT_EQ(Cynicism(Poor), c.grudges);
    }

    // Effects on anything but a voter group never count.
    SIM_GetGrudgeManager()->ClearGrudges();
    // The timing and the large heading would bring a grudge on a voter group, so the kind of
    // target is what prevents it here.
    SIM_GetElections()->TurnsUntilElection = 2;
    SIM_NeuralEffect* onGDP = Link(mood, GDP, "0+(1.0*x)");
    onGDP->SetDesiredOutputThrottle(1.0f);
    SIM_GetCynicism()->ApplyCynicism(onGDP);
    EXPECT_TRUE(SIM_GetGrudgeManager()->Grudges.empty());
}

TEST_F(CynicismTest, APolicysEffectHeadsForItsSlider)
{
    // The slider is what the policy's effect is judged by. It is not passed to Own, because the
    // policy deletes it.
    Tax->PPlayerInputNeuron = new SIM_Neuron; // owned by the policy
    Tax->PPlayerInputNeuron->Value = 0.8f;
    Tax->BActive = true;
    SIM_GetElections()->TurnsUntilElection = 1;
    SIM_NeuralEffect* effect = Link(Tax, Wealthy, "0+(1.0*x)");
    // If this heading were used the change would be 0 and no grudge would follow; the slider's 0.8
    // gives a large gain instead.
    effect->SetDesiredOutputThrottle(0.0f); // ignored for a policy

    SIM_GetCynicism()->ApplyCynicism(effect);

    // One value, though the policy has an older link to Wealthy: the effect passed in is judged
    // alone.
    EXPECT_EQ(Cynicism(Wealthy), std::vector<float>{kHappiness});
}
} // namespace
