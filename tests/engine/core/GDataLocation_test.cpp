// Data locations: the reports made inside a scope name its file and row, nested scopes give the
// outer one back, each thread has its own, and the readers name the line they cut.
#include "GDataLocation.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "IniLoader.h"
#include "QVLogCapture.h"
#include "QVPlatformHooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace
{
class DataLocationTest : public qvtest::LoggedTest
{
protected:
    qvtest::BoxRecorder Boxes{0};
};

TEST_F(DataLocationTest, ReportsNameTheInnermostScopeAndNothingOutsideOne)
{
    G_WARNING("before any scope");
    {
        GDataLocation file("data/simulation/policies.csv");
        G_WARNING("whole file");
        file.SetRow(12);
        G_ERROR("unknown neuron");
        {
            const GDataLocation inner(GDataPlace{"data/events/riot.txt", 4});
            G_WARNING("inner scope");
        }
        G_WARNING("outer again");
    }
    G_WARNING("after every scope");

    const std::string debug = DebugLog();
    const std::string source = ":tests/engine/core/GDataLocation_test.cpp ";
    const struct
    {
        std::string log;
        const char* text;
        const char* location; // what ends the report's line after its source line number
    } cases[] = {
        {debug, "before any scope", ""},
        {debug, "whole file", " (data/simulation/policies.csv)"},
        {debug, "inner scope", " (data/events/riot.txt, row 4)"},
        {debug, "outer again", " (data/simulation/policies.csv, row 12)"},
        {debug, "after every scope", ""},
        {ErrorLog(), "unknown neuron", " (data/simulation/policies.csv, row 12)"},
    };
    for (const auto& c : cases)
    {
        const size_t at = c.log.find(c.text + source);
        ASSERT_NE(at, std::string::npos) << c.text << "\n" << c.log;
        const size_t number = at + strlen(c.text) + source.size();
        const size_t end = c.log.find('\n', at);
        const std::string rest = c.log.substr(number, end - number);
        // The source line number, then the location and nothing else.
        const size_t after = rest.find_first_not_of("0123456789");
        EXPECT_EQ(rest.substr(after == std::string::npos ? rest.size() : after), c.location)
            << c.text << ": " << rest;
    }
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_NE(Boxes.Boxes[0].Text.find("(data/simulation/policies.csv, row 12)"), std::string::npos);
    EXPECT_EQ(GDataLocation::Current(), nullptr);
}

TEST_F(DataLocationTest, EachThreadKeepsItsOwnScope)
{
    const GDataLocation main("data/simulation/simulation.csv", 3);
    std::string seenByWorker = "unset";
    std::thread worker(
        [&]
        {
            seenByWorker = GDataLocation::Describe();
            const GDataLocation own("data/missions/land/land.txt", 7);
            seenByWorker += "|" + GDataLocation::Describe();
        });
    worker.join();
    EXPECT_EQ(seenByWorker, "| (data/missions/land/land.txt, row 7)");
    EXPECT_EQ(GDataLocation::Describe(), " (data/simulation/simulation.csv, row 3)");
}

// A line longer than a reader's buffer is cut; the report names the file and the cut line's
// number, and the rows kept around it keep theirs.
TEST_F(DataLocationTest, ReadersNameTheLineTheyCutAndKeepEachRowsNumber)
{
    const std::string table = Work / "table.csv";
    ASSERT_TRUE(qvtest::WriteFile(table, "Name,Value\n#,first\n\n#,second," + std::string(5000, 'x') +
                                             "\n#,third\n"));
    const CSpreadsheet sheet(table.c_str());
    ASSERT_EQ(sheet.Lines.size(), 3u);
    EXPECT_EQ(sheet.PlaceOf(0).Row, 2);
    EXPECT_EQ(sheet.PlaceOf(1).Row, 4);
    EXPECT_EQ(sheet.PlaceOf(2).Row, 5);
    EXPECT_EQ(sheet.PlaceOf(2).File, table);
    EXPECT_EQ(sheet.PlaceOf(3).Row, 0); // past the end: the file as a whole

    const std::string ini = Work / "mission.txt";
    ASSERT_TRUE(qvtest::WriteFile(
        ini, "[other]\nx = 1\n[config]\n// note\nname = Land\nlong = " + std::string(3000, 'y') + "\n"));
    IniLoader loader;
    ASSERT_TRUE(loader.LoadSection("config", ini.c_str()));
    EXPECT_EQ(loader.PlaceOf("name").Row, 5);
    EXPECT_EQ(loader.PlaceOf("long").Row, 6);
    EXPECT_EQ(loader.PlaceOf("missing").Row, 0);
    loader.AddEntry("added", 1);
    EXPECT_EQ(loader.PlaceOf("added").Row, 0);

    const std::string debug = DebugLog();
    EXPECT_NE(debug.find("characters cut at byte "), std::string::npos) << debug;
    EXPECT_NE(debug.find(" (" + table + ", row 4)"), std::string::npos) << debug;
    EXPECT_NE(debug.find(" (" + ini + ", row 6)"), std::string::npos) << debug;
}
} // namespace
