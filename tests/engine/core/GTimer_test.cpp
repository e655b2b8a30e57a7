// The frame timer's factor, cap, total and pauses, driven by a clock the test controls.
#include "GTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
uint32_t gTicks = 0;   // milliseconds
uint64_t gCounter = 0; // performance counter, in microseconds
constexpr uint64_t kFrequency = 1000000;

uint32_t Ticks()
{
    return gTicks;
}
uint64_t Counter()
{
    return gCounter;
}
uint64_t Frequency()
{
    return kFrequency;
}
const GTimerClock kTestClock{Ticks, Counter, Frequency};

// Moves both clocks by the same time: 12 ms adds 12 ticks and 12000 counts. The tick clock drops
// fractions of a millisecond, so only whole values keep the two in step.
void Advance(double ms)
{
    gTicks += static_cast<uint32_t>(ms);
    gCounter += static_cast<uint64_t>(ms * 1000.0);
}

class GTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both clocks start at unrelated values far from zero, so a raw reading taken for an
        // elapsed time would show up.
        gTicks = 5000;
        gCounter = 123456789;
        GTimer::SetClock(&kTestClock);
    }
    void TearDown() override { GTimer::SetClock(nullptr); }
};
} // namespace

TEST_F(GTimerTest, ANewTimerIsPausedAndUpdateChangesNothing)
{
    GTimer timer;
    Advance(50);
    timer.Update();
    EXPECT_TRUE(timer.BPaused);
    EXPECT_EQ(timer.Total, 0.0);
    EXPECT_EQ(timer.FrameFactor, 0.0f);
    EXPECT_EQ(timer.Elapsed, 0.0f);
}

TEST_F(GTimerTest, UpdateGivesFactorElapsedAndTotal)
{
    struct Case
    {
        float Multiplier;
        double Ms;
        float FrameFactor, Elapsed;
        double TotalAdded;
    };
    // A factor of 1 stands for 12 ms. The multiplier scales the factor and the total but not
    // Elapsed: 24 ms at 2.0 gives 24 * 2 / 12 = 4, adds 48 to the total and leaves Elapsed at 24.
    const Case cases[] = {
        {1.0f, 12, 1.0f, 12.0f, 12},
        {2.0f, 24, 4.0f, 24.0f, 48},
        {1.0f, 36, 3.0f, 36.0f, 36},
        {1.0f, 100, 100.0f / 12.0f, 36.0f, 100}, // a long frame: elapsed capped, the rest kept
        {0.5f, 0, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Ms);
        GTimer timer;
        timer.SetMultiplier(c.Multiplier);
        timer.StartTimer();
        // This first update adds its own 10 ms, scaled, to Total, so the row is checked against
        // the difference from here.
        Advance(10);
        timer.Update();
        const double before = timer.Total;
        Advance(c.Ms);
        timer.Update();
        EXPECT_FLOAT_EQ(timer.FrameFactor, c.FrameFactor);
        EXPECT_FLOAT_EQ(timer.Elapsed, c.Elapsed);
        EXPECT_NEAR(timer.Total - before, c.TotalAdded, 1e-6);
    }
}

TEST_F(GTimerTest, TimeWhilePausedIsNotCounted)
{
    GTimer timer;
    timer.StartTimer();
    Advance(20);
    timer.PauseTimer(); // the last update still counts the 20 ms
    EXPECT_NEAR(timer.Total, 20.0, 1e-6);
    EXPECT_EQ(timer.Elapsed, 0.0f);
    Advance(5000);
    timer.Update();
    EXPECT_NEAR(timer.Total, 20.0, 1e-6);
    timer.UnPauseTimer();
    Advance(10);
    timer.Update();
    EXPECT_NEAR(timer.Total, 30.0, 1e-6);
    EXPECT_FLOAT_EQ(timer.Elapsed, 10.0f);
}

TEST_F(GTimerTest, UnpausingAStoppedTimerUsesTheMillisecondClock)
{
    GTimer timer;
    timer.UnPauseTimer();
    // Only the counter jumps, by about 1000 seconds. Had it been read, Elapsed would hit its cap
    // of 36 instead of 15.
    gCounter += 999999999; // ignored until StartTimer switches to the counter
    Advance(15);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.Elapsed, 15.0f);
}

TEST(GTimerFormat, WritesMinutesSecondsAndHundredths)
{
    // Hundredths are cut, not rounded: 125432 ms is 2 minutes, 5 seconds and 432 ms, which gives
    // 43. Minutes run past 59 without an hours field, and negative times show as zero.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00:00"},      {59999, "0:59:99"},    {60000, "1:00:00"},
        {125432, "2:05:43"}, {3600000, "60:00:00"}, {-5, "0:00:00"},
    };
    for (const auto& [ms, text] : cases)
    {
        char out[GTimer::kFormattedTimeSize];
        GTimer::FormatAsTime(out, ms);
        EXPECT_STREQ(out, text) << ms;
    }
}
