// The road to a data file and its mods' copies: base first, then the enabled mods in load
// order, each folder's matches by file name.
#include "APP_DataFiles.h"

#include "QVInFolder.h"
#include "QVLogCapture.h"
#include "QVTestSupport.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Paths = std::vector<std::string>;

// A resource folder with three mods in load order "mods/c", "mods/a", "mods/b": the load order
// is not the names' order, and "mods/a" holds no copy of anything.
class DataFilesTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        ASSERT_TRUE(Here.Ok);
        GetGame()->SetUserFolder(User.Path()); // the registry's first scan looks there
        ModsBefore = APP_GetModSupport()->ModPaths;
        APP_GetModSupport()->ModPaths = {"mods/c", "mods/a", "mods/b"};
        std::filesystem::create_directories(Dir / "mods/a/data");
    }
    void TearDown() override
    {
        APP_GetModSupport()->ModPaths = ModsBefore;
        LoggedTest::TearDown();
    }
    void Write(const std::string& path) { ASSERT_TRUE(qvtest::WriteFile(Dir / path, "x")); }

    qvtest::TempDir Dir;
    qvtest::InFolder Here{Dir.Path()};
    Paths ModsBefore;
};

TEST_F(DataFilesTest, ATableIsTheBaseThenEachModCopyThatExists)
{
    Write("mods/b/data/simulation/policies.csv");
    Write("mods/c/data/simulation/policies.csv");
    Write("data/simulation/policies.csv");
    EXPECT_EQ(APP_GetDataFiles("data/simulation/policies.csv"),
              (Paths{"data/simulation/policies.csv", "mods/c/data/simulation/policies.csv",
                     "mods/b/data/simulation/policies.csv"}));
    // A missing base is still handed to its loader, which reports it.
    EXPECT_EQ(APP_GetDataFiles("data/simulation/sliders.csv"), (Paths{"data/simulation/sliders.csv"}));
    EXPECT_EQ(
        APP_GetModCopies("data/overrides/*.ini"),
        (Paths{"mods/c/data/overrides/*.ini", "mods/a/data/overrides/*.ini", "mods/b/data/overrides/*.ini"}));
}

TEST_F(DataFilesTest, AFolderListsByFileNameWithinEachMod)
{
    // Written in an order unlike the names', so a bare directory listing would rarely match.
    for (const char* name : {"m", "B", "z", "a", "q", "c", "k", "b"})
        Write(std::string("data/simulation/events/") + name + ".txt");
    for (const char* name : {"y", "x"})
        Write(std::string("mods/b/data/simulation/events/") + name + ".txt");
    Write("mods/c/data/simulation/events/a.txt");
    Write("mods/c/data/simulation/events/a.csv"); // not matched

    Paths expected;
    for (const char* name : {"B", "a", "b", "c", "k", "m", "q", "z"})
        expected.push_back(std::string("data/simulation/events/") + name + ".txt");
    expected.push_back("mods/c/data/simulation/events/a.txt");
    expected.push_back("mods/b/data/simulation/events/x.txt");
    expected.push_back("mods/b/data/simulation/events/y.txt");
    EXPECT_EQ(APP_FindDataFiles("data/simulation/events/*.txt"), expected);
}

TEST_F(DataFilesTest, FoldersAreListedTheSameWayAndFilesAreLeftOut)
{
    for (const char* mission : {"sarento", "calvera", "norvalia"})
        std::filesystem::create_directories(Dir / ("data/missions/" + std::string(mission)));
    Write("data/missions/readme.txt");
    std::filesystem::create_directories(Dir / "mods/b/data/missions/aurel");
    EXPECT_EQ(APP_FindDataFiles("data/missions/*.*", true),
              (Paths{"data/missions/calvera", "data/missions/norvalia", "data/missions/sarento",
                     "mods/b/data/missions/aurel"}));
    EXPECT_EQ(APP_FindFiles("data/missions/*.txt"), (Paths{"data/missions/readme.txt"}));
    EXPECT_TRUE(APP_FindFiles("data/nowhere/*.txt").empty());
}
} // namespace
