// The random tables replay from a seed, wrap around, and share positions safely between threads.
#include "GDebugEngine.h"
#include "GRandom.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr int kTableSize = 40000; // the game's table size
constexpr int kSeed = 1;          // the game's default seed

std::vector<float> Copy(const float* table)
{
    return std::vector<float>(table, table + GRandom::NumRandoms.load());
}

// Puts known values into the simulation table so tests can see which entry a draw read.
void FillSimulationTable(const std::vector<float>& values)
{
    GRandom::Init(static_cast<int>(values.size()), kSeed);
    std::copy(values.begin(), values.end(), GRandom::PPrecalculatedUnitFloats);
    std::copy(values.begin(), values.end(), GRandom::PPrecalculatedUIUnitFloats);
}
} // namespace

TEST(GRandom, TheSameSeedReplaysBothTablesByteForByte)
{
    GRandom::Init(kTableSize, kSeed);
    const std::vector<float> simulation = Copy(GRandom::PPrecalculatedUnitFloats);
    const std::vector<float> ui = Copy(GRandom::PPrecalculatedUIUnitFloats);
    const float firstDraw = GRandom::RandUnitFloat();
    for (int i = 0; i < 123; ++i)
        GRandom::RandUnitFloat();

    GRandom::Init(kTableSize, kSeed);
    ASSERT_EQ(GRandom::NumRandoms.load(), kTableSize);
    EXPECT_EQ(0,
              std::memcmp(simulation.data(), GRandom::PPrecalculatedUnitFloats, kTableSize * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(ui.data(), GRandom::PPrecalculatedUIUnitFloats, kTableSize * sizeof(float)));
    EXPECT_EQ(GRandom::RandUnitFloat(), firstDraw);

    // The two tables take turns from one rand() sequence, each value scaled by 2^-31.
    srand(kSeed);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(simulation[i], static_cast<float>(rand()) * 4.656613e-10f);
        EXPECT_EQ(ui[i], static_cast<float>(rand()) * 4.656613e-10f);
    }
    for (float u : simulation)
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
}

TEST(GRandom, RefillingWithTheSameSizeKeepsTheTablesInPlace)
{
    // The main thread may be drawing while a new game refills: the memory must stay valid.
    GRandom::Init(kTableSize, kSeed);
    const float* simulation = GRandom::PPrecalculatedUnitFloats;
    const float* ui = GRandom::PPrecalculatedUIUnitFloats;
    GRandom::RandUnitFloat();
    GRandom::UIRandUnitFloat();
    GRandom::Init(kTableSize, 7);
    EXPECT_EQ(GRandom::PPrecalculatedUnitFloats, simulation);
    EXPECT_EQ(GRandom::PPrecalculatedUIUnitFloats, ui);
    EXPECT_EQ(GRandom::PrecalcIndex.load(), 0);
    EXPECT_EQ(GRandom::PrecalcUIIndex.load(), 0);

    GRandom::Init(10, kSeed);
    EXPECT_EQ(GRandom::NumRandoms.load(), 10);
}

TEST(GRandom, EachTableWrapsAroundAfterItsLastEntry)
{
    GRandom::Init(5, kSeed);
    std::vector<float> first, firstUI;
    for (int i = 0; i < 5; ++i)
    {
        first.push_back(GRandom::RandUnitFloat());
        firstUI.push_back(GRandom::UIRandUnitFloat());
    }
    EXPECT_EQ(first, Copy(GRandom::PPrecalculatedUnitFloats));
    EXPECT_EQ(firstUI, Copy(GRandom::PPrecalculatedUIUnitFloats));
    EXPECT_EQ(GRandom::RandUnitFloat(), first[0]);
    EXPECT_EQ(GRandom::UIRandUnitFloat(), firstUI[0]);
}

TEST(GRandom, DrawsMapTheirEntry)
{
    struct Case
    {
        float U;
        bool ChanceZero, ChanceHalf, ChanceOne;
        float RealTwoToOne; // RandReal(2, 1): the bounds are not ordered
        int ChoiceOfFive;
    };
    const Case cases[] = {
        {0.0f, false, true, true, 2.0f, 0},   {0.25f, false, true, true, 1.75f, 1},
        {0.5f, false, false, true, 1.5f, 2},  {0.9999f, false, false, true, 1.0001f, 4},
        {1.0f, false, false, false, 1.0f, 4}, // rand()'s top values round to exactly 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.U);
        FillSimulationTable({c.U});
        EXPECT_EQ(GRandom::IsChance(0.0f), c.ChanceZero);
        EXPECT_EQ(GRandom::IsChance(0.5f), c.ChanceHalf);
        EXPECT_EQ(GRandom::IsChance(1.0f), c.ChanceOne);
        EXPECT_FLOAT_EQ(GRandom::RandReal(2.0f, 1.0f), c.RealTwoToOne);
        EXPECT_EQ(GRandom::UIIsChance(0.5f), c.ChanceHalf);
        EXPECT_FLOAT_EQ(GRandom::UIRandReal(2.0f, 1.0f), c.RealTwoToOne);
        EXPECT_EQ(GRandom::UIRandomChoice(5), c.ChoiceOfFive);
        EXPECT_EQ(GRandom::UIRandomChoice(1), 0);
    }
}

TEST(GRandom, FreshDrawsContinueTheSeededSequenceWithoutMovingTheTables)
{
    GRandom::Init(kTableSize, kSeed);
    srand(kSeed);
    for (int i = 0; i < 2 * kTableSize; ++i)
        rand();
    const float expected = static_cast<float>(rand()) * 4.656613e-10f;

    GRandom::Init(kTableSize, kSeed);
    EXPECT_EQ(GRandom::TrueRandomUnitFloat(), expected);
    for (int i = 0; i < 10000; ++i)
    {
        const int pick = GRandom::RandomChoice(5);
        ASSERT_TRUE(pick >= 0 && pick < 5) << pick;
        ASSERT_EQ(GRandom::RandomChoice(1), 0);
        const float real = GRandom::TrueRandReal(-1.0f, 1.0f);
        ASSERT_TRUE(real >= -1.0f && real <= 1.0f) << real;
    }
    EXPECT_EQ(GRandom::PrecalcIndex.load(), 0);
    EXPECT_EQ(GRandom::PrecalcUIIndex.load(), 0);
}

TEST(GRandom, SimulationDrawsBeforeTheTablesAreFilledReportAndReturnZero)
{
    qvtest::TempDir user;
    GetDebug()->Initialise(user.Path());
    GRandom::Close();
    EXPECT_EQ(GRandom::RandUnitFloat(), 0.0f);
    EXPECT_EQ(GRandom::RandReal(3.0f, 4.0f), 3.0f);
    EXPECT_FALSE(GRandom::IsChance(1.0f));
    EXPECT_EQ(GRandom::UIRandUnitFloat(), 0.0f); // nothing to read, and nothing to crash on
    EXPECT_NE(qvtest::ReadFile(user / "debug/errors.txt").find("Random not ready"), std::string::npos);
}

TEST(GRandom, TwoThreadsDrawingTogetherEachGetADifferentPosition)
{
    // The worker and the main thread share the simulation table: 20000 draws each must use
    // every one of its 40000 positions exactly once.
    constexpr int kDrawsEach = kTableSize / 2;
    std::vector<float> positions(kTableSize);
    for (int i = 0; i < kTableSize; ++i)
        positions[i] = static_cast<float>(i); // exact in a float
    FillSimulationTable(positions);

    std::vector<float> seenA, seenB;
    seenA.reserve(kDrawsEach);
    seenB.reserve(kDrawsEach);
    auto draw = [](std::vector<float>* seen)
    {
        for (int i = 0; i < kDrawsEach; ++i)
            seen->push_back(GRandom::RandUnitFloat());
    };
    std::thread a(draw, &seenA);
    std::thread b(draw, &seenB);
    a.join();
    b.join();

    std::vector<float> all = seenA;
    all.insert(all.end(), seenB.begin(), seenB.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, positions);
    EXPECT_EQ(GRandom::PrecalcIndex.load(), 0); // back at the start after one full round
}
