// Career statistics: every change rewrites "stats.ini" in the user folder.
#include "SIM_Statistics.h"

#include "QVSimFixture.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class StatisticsTest : public qvtest::SimTest
{
protected:
    // Reads from disk on each call, so a test compares what was written and not what the object
    // holds in memory.
    std::string File() { return qvtest::ReadFile(User / "stats.ini"); }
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
    // FLIPFLOPS went from 1 to 2 on its own line, and the counters stand in the order they were
    // first changed, not by name. Testland was set twice but is listed once.
    EXPECT_EQ(File(), "[stats]\nFLIPFLOPS = 2.0000\nASSASSINATIONS_SURVIVED = 1.0000\n\n"
                      "[missions_beaten]\nTestland\n\n");
}
} // namespace
