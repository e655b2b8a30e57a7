// Career statistics: every change rewrites "stats.ini" in the user folder in two steps, the file
// is read back at start-up, and the play-time clock counts only while the program has focus.
#include "SIM_Statistics.h"

#include "APP_Environment.h"
#include "GTimer.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

namespace
{
// Works on the shared statistics object and the "stats.ini" of the temporary user folder.
class StatisticsTest : public qvtest::SimTest
{
protected:
    // A missing file reads as an empty string, which the tests use to show that nothing was
    // written.
    std::string File() { return qvtest::ReadFile(User / "stats.ini"); }
    // Fetched while the fixture is constructed, before SetUp runs, so it relies on the object
    // keeping its address.
    SIM_Statistics* Statistics = SIM_GetStatistics();
};

TEST_F(StatisticsTest, EveryChangeRewritesTheFile)
{
    SIM_Statistics* statistics = SIM_GetStatistics();
    EXPECT_EQ(statistics->GetStatistic("FLIPFLOPS"), 0.0f);
    EXPECT_EQ(File(), ""); // reading a counter writes nothing

    statistics->ChangeStatistic("FLIPFLOPS", 1.0f);
    EXPECT_EQ(File(), "[stats]\nFLIPFLOPS = 1.0000\n\n[missions_beaten]\n\n");

    statistics->ChangeStatistic("ASSASSINATIONS_SURVIVED", 1.0f);
    statistics->ChangeStatistic("FLIPFLOPS", 1.0f);
    statistics->SetMissionBeaten("Testland");
    statistics->SetMissionBeaten("Testland");
    // Counters stand in the order of their first change, and a mission beaten twice is listed
    // once.
    EXPECT_EQ(File(), "[stats]\nFLIPFLOPS = 2.0000\nASSASSINATIONS_SURVIVED = 1.0000\n\n"
                      "[missions_beaten]\nTestland\n\n");
}

TEST_F(StatisticsTest, AMissionAlreadyListedDoesNotRewriteTheFile)
{
    Statistics->SetMissionBeaten("Testland");
    EXPECT_TRUE(Statistics->IsMissionBeaten("Testland"));
    // Mission names are compared with upper and lower case kept apart.
    EXPECT_FALSE(Statistics->IsMissionBeaten("testland"));
    // With the file gone, any rewrite would bring it back, so the empty result below proves that
    // none took place.
    ASSERT_EQ(std::remove((User / "stats.ini").c_str()), 0);
    Statistics->SetMissionBeaten("Testland");
    EXPECT_EQ(File(), "");
}

TEST_F(StatisticsTest, TheFileIsReadBackAndADoubledCounterKeepsBothLines)
{
    // One counter appears twice and one has no number. Both are kept as entries, which makes four
    // in all.
    ASSERT_TRUE(qvtest::WriteFile(User / "stats.ini", "[stats]\nFLIPFLOPS = 3.0000\nELECTION_WINS = 2.0000\n"
                                                      "FLIPFLOPS = 9.0000\nODD = many\n\n"
                                                      "[missions_beaten]\nalpha\nbeta\n\n"));
    Statistics->Load();
    ASSERT_EQ(Statistics->All.size(), 4u);
    EXPECT_FLOAT_EQ(Statistics->GetStatistic("FLIPFLOPS"), 3.0f); // the first of the two
    EXPECT_FLOAT_EQ(Statistics->GetStatistic("ODD"), 0.0f);       // not a number
    EXPECT_TRUE(Statistics->IsMissionBeaten("beta"));

    // Only the first "FLIPFLOPS" changes, from 3 to 4. The second keeps its 9 and its place, and
    // "ODD" is written back as the 0 it was read as.
    Statistics->ChangeStatistic("FLIPFLOPS", 1.0f);
    EXPECT_FLOAT_EQ(Statistics->GetStatistic("FLIPFLOPS"), 4.0f);
    EXPECT_EQ(File(), "[stats]\nFLIPFLOPS = 4.0000\nELECTION_WINS = 2.0000\nFLIPFLOPS = 9.0000\n"
                      "ODD = 0.0000\n\n[missions_beaten]\nalpha\nbeta\n\n");

    // Loading again would list every counter twice: it is refused.
    Statistics->Load();
    EXPECT_EQ(Statistics->All.size(), 4u);
    EXPECT_EQ(Statistics->MissionsBeaten.size(), 2u);
    EXPECT_NE(ErrorLog().find("All.empty()"), std::string::npos);
}

TEST_F(StatisticsTest, AChangeThatCannotBeWrittenIsWrittenWithTheNextOne)
{
    Statistics->Load();
    APP_GetEnvironment()->SetUserFolder(User / "missing");
    // The write fails, yet the counter keeps its new value. The next change writes the whole list,
    // so the file shows 2 and not 1.
    Statistics->ChangeStatistic("FLIPFLOPS", 1.0f);
    EXPECT_FLOAT_EQ(Statistics->GetStatistic("FLIPFLOPS"), 1.0f);
    APP_GetEnvironment()->SetUserFolder(User.Path());
    Statistics->ChangeStatistic("FLIPFLOPS", 1.0f);
    EXPECT_EQ(File(), "[stats]\nFLIPFLOPS = 2.0000\n\n[missions_beaten]\n\n");
}

// A clock the test moves by hand, in milliseconds.
std::atomic<uint64_t> gNow{0};
// The 32-bit ticks come from the same variable as the counter, so the two cannot drift apart.
uint32_t FakeTicks()
{
    return static_cast<uint32_t>(gNow.load());
}
uint64_t FakeCounter()
{
    return gNow.load();
}
// 1000 counts per second, so adding 1000 to gNow is one second of play.
uint64_t FakeFrequency()
{
    return 1000;
}
const GTimerClock kFakeClock{FakeTicks, FakeCounter, FakeFrequency};

// Needs no simulation, only the statistics object and a clock that stands still until a test moves
// it.
class PlayTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 0;
        // Must come before Renew, or the new timer would take its start from another clock.
        GTimer::SetClock(&kFakeClock);
        qvtest::Renew(SIM_GetStatistics()); // the clock starts at 0, as at start-up
    }
    // The clock is shared by the whole program, so later tests must not inherit this one.
    void TearDown() override { GTimer::SetClock(nullptr); }
};

TEST_F(PlayTimeTest, TheClockCountsOnlyWhileTheProgramHasFocus)
{
    SIM_Statistics* statistics = SIM_GetStatistics();
    gNow += 1000;
    EXPECT_FLOAT_EQ(statistics->GetAppTimeInSeconds(), 1.0f);

    statistics->PauseAppTimer(true); // focus lost
    gNow += 10 * 60 * 1000;          // ten minutes in the background
    EXPECT_FLOAT_EQ(statistics->GetAppTimeInSeconds(), 1.0f);
    statistics->PauseAppTimer(false); // focus back
    gNow += 500;
    EXPECT_FLOAT_EQ(statistics->GetAppTimeInSeconds(), 1.5f);

    // A second focus-gained without a loss in between loses nothing.
    gNow += 200;
    // The timer is already running, so this call must not restart it: 1.5 + 0.2 + 0.1 = 1.8
    // seconds.
    statistics->PauseAppTimer(false);
    gNow += 100;
    EXPECT_FLOAT_EQ(statistics->GetAppTimeInSeconds(), 1.8f);
}

// One thread switches the focus while another keeps reading the time. A reading taken in the
// middle of a switch must neither fall below the one before nor leave background time in the
// total.
TEST_F(PlayTimeTest, AReaderOnAnotherThreadNeitherSeesTimeRunBackNorAddsUnfocusedTime)
{
    SIM_Statistics* statistics = SIM_GetStatistics();
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::atomic<bool> backwards{false};
    std::thread reader(
        [&]
        {
            float last = 0.0f;
            // Tells the main thread that reading has begun, so that the switches do not finish
            // before the reader is running.
            started = true;
            while (!done)
            {
                const float now = statistics->GetAppTimeInSeconds();
                // Equal readings are fine, since the clock often stands still between two of them.
                if (now < last) backwards = true;
                last = now;
            }
        });
    while (!started)
        std::this_thread::yield();
    constexpr int kSwitches = 20000;
    for (int i = 0; i < kSwitches; ++i)
    {
        // Each round adds 1 ms with the focus and 7 ms without, so counted background time would
        // make the total up to eight times too large.
        gNow += 1; // focused
        statistics->PauseAppTimer(true);
        gNow += 7; // in the background
        statistics->PauseAppTimer(false);
    }
    done = true;
    // The reader uses locals of this function by reference, so it has to end before they do; after
    // this, `backwards` is final.
    reader.join();
    EXPECT_FALSE(backwards);
    // 20000 rounds of 1 ms give 20 seconds.
    EXPECT_FLOAT_EQ(statistics->GetAppTimeInSeconds(), kSwitches / 1000.0f);
}
} // namespace
