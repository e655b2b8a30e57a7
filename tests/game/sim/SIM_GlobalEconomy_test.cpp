// The world economy: the phase steps one quarter a turn and wraps, the level is a noisy sine in
// the global neuron, and a new game gets the levels of the quarters before it.
#include "SIM_GlobalEconomy.h"

#include "GRandom.h"
#include "QVCountryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class GlobalEconomyTest : public qvtest::CountryTest
{
protected:
    void SetUp() override
    {
        CountryTest::SetUp();
        GRandom::Init(40000, 1);
    }
    SIM_Neuron* Neuron() { return Global(SIM_Simulation::GLOBAL_ECONOMY); }

    SIM_GlobalEconomy Economy;
};

TEST_F(GlobalEconomyTest, InitialiseTakesTheMissionsStartAndTheTuningConstants)
{
    Mission.economic_cycle_start = 0.25f;
    Economy.Initialise();
    EXPECT_FLOAT_EQ(Economy.Phase, 0.25f);
    EXPECT_FLOAT_EQ(Economy.CycleLength, 2.0f);
    EXPECT_FLOAT_EQ(Economy.Intensity, 0.5f);
    // The top of the wave, within its noise of 10%.
    EXPECT_GE(Neuron()->Base, 0.45f);
    EXPECT_LE(Neuron()->Base, 0.55f);
    EXPECT_FLOAT_EQ(Neuron()->Value, Neuron()->Base);
}

TEST_F(GlobalEconomyTest, EachTurnMovesTheCycleByAQuarterAndWrapsPastOne)
{
    struct Case
    {
        float CycleLength;
        float Start;
        float Next;
    };
    for (const Case& c : {Case{2.0f, 0.0f, 0.125f}, Case{2.0f, 0.95f, 0.075f}, Case{2.0f, 0.875f, 1.0f},
                          Case{1.0f, 0.5f, 0.75f}})
    {
        Economy.Intensity = 0.5f;
        Economy.CycleLength = c.CycleLength;
        Economy.Phase = c.Start;
        Economy.NextTurn();
        EXPECT_NEAR(Economy.Phase, c.Next, 1e-6) << c.CycleLength << " " << c.Start;
    }
    // A two-year cycle comes round again after eight turns.
    Economy.CycleLength = 2.0f;
    Economy.Phase = 0.0f;
    for (int turn = 0; turn < 8; ++turn)
        Economy.NextTurn();
    EXPECT_NEAR(Economy.Phase, 1.0f, 1e-6); // exactly one is not past one
    Economy.NextTurn();
    EXPECT_NEAR(Economy.Phase, 0.125f, 1e-6);
}

TEST_F(GlobalEconomyTest, ACycleOfLengthZeroIsReportedAndTheWorldStandsStill)
{
    Economy.CycleLength = 0.0f;
    Economy.Intensity = 0.5f;
    Economy.Phase = 0.3f;
    Economy.NextTurn();
    EXPECT_FLOAT_EQ(Economy.Phase, 0.3f);
    EXPECT_FALSE(std::isnan(Neuron()->Value));
    Economy.BackProjectHistory();
    for (float level : Neuron()->History)
        EXPECT_FALSE(std::isnan(level));
    EXPECT_NE(DebugLog().find("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS is 0"), std::string::npos);
}

TEST_F(GlobalEconomyTest, TheHistoryHoldsTheThirtyThreeQuartersBefore)
{
    Economy.CycleLength = 2.0f;
    Economy.Intensity = 0.5f;
    Economy.Phase = 0.25f;
    Economy.BackProjectHistory();
    // Entry 0 is one quarter back (phase 0.125), entry 1 two (0), entry 3 four (0.75: the trough).
    EXPECT_NEAR(Neuron()->History[0], 0.5f * std::sin(0.125f * 6.2831853f), 0.04f);
    EXPECT_NEAR(Neuron()->History[1], 0.0f, 1e-6);
    EXPECT_LE(Neuron()->History[3], -0.45f);
    EXPECT_GE(Neuron()->History[3], -0.55f);
    EXPECT_NEAR(Neuron()->History[32], 0.5f * std::sin(0.125f * 6.2831853f), 0.04f); // 33 back: 0.125 again
    EXPECT_FLOAT_EQ(Economy.Phase, 0.25f);

    Economy.Intensity = 0.0f;
    Economy.BackProjectHistory();
    Economy.NextTurn();
    EXPECT_FLOAT_EQ(Neuron()->Value, 0.0f);
    for (float level : Neuron()->History)
        EXPECT_FLOAT_EQ(level, 0.0f);
}
} // namespace
