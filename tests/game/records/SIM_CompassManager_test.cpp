// The compass history of won elections: "compass.ini" written and read in its format, the
// first 49 wins kept for good with the latest in the 50th place, clearing and short lines.
#include "SIM_CompassManager.h"

#include "PlatformUtils.h"
#include "QVSimFixture.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Gives each test a current mission named "alpha", the name a new win is recorded under, and an
// empty history. WriteWins prepares a file, Position sets what the next win records, and Missions
// shows the order of the list.
class CompassHistoryTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        Mission.name = "alpha";
        SIM_GetMissions()->PCurrent = &Mission;
    }
    void TearDown() override
    {
        // The manager points at a member of this fixture, so the pointer is taken back before the
        // base class tears the simulation down.
        SIM_GetMissions()->PCurrent = nullptr;
        SimTest::TearDown();
    }

    // The government's position that the next win records.
    void Position(float socialism, float liberalism)
    {
        AddNeuron("_global_socialism", socialism);
        AddNeuron("_global_liberalism", liberalism);
    }

    // Day, month and year without leading zeros, as the history file writes them, for example
    // 5-6-2021.
    static std::string Today()
    {
        const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
        return std::to_string(now.Day) + "-" + std::to_string(now.Month) + "-" + std::to_string(now.Year);
    }

    // A file of `count` wins named m0, m1, ...
    void WriteWins(int count)
    {
        // Each line holds mission, date, liberalism and socialism, with four decimals; a blank
        // line ends the file.
        std::string text = "[entries]\n";
        for (int i = 0; i < count; ++i)
            text += "m" + std::to_string(i) + ",1-2-2020,0.2500,0.7500\n";
        ASSERT_TRUE(qvtest::WriteFile(User / "compass.ini", text + "\n"));
    }

    static std::vector<std::string> Missions()
    {
        std::vector<std::string> names;
        for (const SIM_CompassEntry* entry : SIM_GetCompass()->Entries)
            names.push_back(entry->Mission);
        return names;
    }

    // The history as its first use after start-up reads it: the fixture starts it empty.
    static SIM_CompassManager* ReadHistory()
    {
        SIM_CompassManager* compass = SIM_GetCompass();
        // Load reads only into an empty list, so this works once per test unless Clear is called
        // first.
        compass->Load();
        return compass;
    }

    std::string CompassFile() const { return qvtest::ReadFile(User / "compass.ini"); }
    SIM_Mission Mission;
};

TEST_F(CompassHistoryTest, TheFirstWinCreatesTheFileWithLiberalismBeforeSocialism)
{
    // Two different values, so swapped columns would show. Both are exact in four decimals and in
    // binary, so nothing is lost in the file.
    Position(0.3125f, 0.75f);
    SIM_GetCompass()->AddNewEntry();
    EXPECT_EQ(CompassFile(), "[entries]\nalpha," + Today() + ",0.7500,0.3125\n\n");

    // Read back into the same fields.
    SIM_CompassManager* compass = SIM_GetCompass();
    // Without this, Load would find the entry just added and leave the file unread.
    compass->Clear();
    compass->Load();
    ASSERT_EQ(compass->Entries.size(), 1u);
    const SIM_CompassEntry* entry = compass->Entries.front();
    EXPECT_EQ(entry->Mission, "alpha");
    EXPECT_EQ(entry->Date, Today());
    EXPECT_FLOAT_EQ(entry->Socialism, 0.3125f);
    EXPECT_FLOAT_EQ(entry->Liberalism, 0.75f);
}

TEST_F(CompassHistoryTest, TheFirst49WinsStayAndTheLatestTakesThe50thPlace)
{
    // Fills the list to exactly its limit, with m0 to m48 in the lasting places and m49 in the
    // last one.
    WriteWins(50);
    Position(0.5f, 0.5f);
    SIM_CompassManager* compass = ReadHistory();
    ASSERT_EQ(compass->Entries.size(), 50u);
    // Replaces m49 in the 50th place; the next win then replaces this one, so "alpha" appears once
    // and not twice.
    compass->AddNewEntry(); // the 51st win
    compass->AddNewEntry(); // and the 52nd
    std::vector<std::string> expected;
    for (int i = 0; i < 49; ++i)
        expected.push_back("m" + std::to_string(i));
    expected.push_back("alpha");
    EXPECT_EQ(Missions(), expected);

    const std::string file = CompassFile();
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 52); // section, 50 entries, end
    EXPECT_EQ(file.find("m49,"), std::string::npos);
}

TEST_F(CompassHistoryTest, ALongerFileIsShownWholeUntilTheNextWin)
{
    // Ten more than a win leaves behind. Loading does not shorten the list; AddNewEntry does,
    // keeping the first 49 and putting the new win last.
    WriteWins(60);
    SIM_CompassManager* compass = ReadHistory();
    EXPECT_EQ(compass->Entries.size(), 60u);
    compass->Load(); // the list is not empty: nothing is read again
    EXPECT_EQ(compass->Entries.size(), 60u);
    Position(0.5f, 0.5f);
    compass->AddNewEntry();
    EXPECT_EQ(compass->Entries.size(), 50u);
    EXPECT_EQ(Missions().back(), "alpha");
}

TEST_F(CompassHistoryTest, AClearedHistoryIsSavedEmptyAndShortLinesReadAsZero)
{
    // "beta" lacks both coordinates and "gamma" the date as well; neither line is dropped.
    ASSERT_TRUE(qvtest::WriteFile(User / "compass.ini", "[entries]\nbeta,5-6-2021\ngamma\n\n"));
    SIM_CompassManager* compass = ReadHistory();
    ASSERT_EQ(compass->Entries.size(), 2u);
    const SIM_CompassEntry* beta = compass->Entries.front();
    EXPECT_EQ(beta->Date, "5-6-2021");
    EXPECT_FLOAT_EQ(beta->Liberalism, 0.0f);
    EXPECT_FLOAT_EQ(beta->Socialism, 0.0f);
    EXPECT_EQ(compass->Entries.back()->Mission, "gamma");
    EXPECT_EQ(compass->Entries.back()->Date, "");

    compass->Clear();
    // Clear empties only the list in memory; the file changes when it is saved. The section line
    // is still written, and loading such a file gives no entries.
    compass->Save();
    EXPECT_EQ(CompassFile(), "[entries]\n\n");
    compass->Load();
    EXPECT_TRUE(compass->Entries.empty());
}

TEST_F(CompassHistoryTest, AWinWithoutTheGlobalNeuronsIsReportedAndRecordedAtTheCentre)
{
    // Position is not called, so neither global neuron exists. The win is still recorded, with 0.5
    // for each missing value, and each lookup leaves its own report.
    SIM_CompassManager* compass = SIM_GetCompass();
    compass->AddNewEntry();
    ASSERT_EQ(compass->Entries.size(), 1u);
    EXPECT_FLOAT_EQ(compass->Entries.front()->Socialism, 0.5f);
    EXPECT_FLOAT_EQ(compass->Entries.front()->Liberalism, 0.5f);
    const std::string errors = ErrorLog();
    EXPECT_NE(errors.find("psocialism"), std::string::npos);
    EXPECT_NE(errors.find("pliberalism"), std::string::npos);
}
} // namespace
