// The settings of a new game: the mission's options without duplicates, and what Initialise
// resets and what it leaves for the customise screen.
#include "SIM_MissionOptions.h"

#include "QVCountryFixture.h"

#include <gtest/gtest.h>

namespace
{
class MissionOptionsTest : public qvtest::CountryTest
{
protected:
    // A separate object for each case, not the one SIM_GetMissionOptions() hands out, so settings
    // made here do not reach code that uses the shared one.
    SIM_MissionOptions Options;
};

TEST_F(MissionOptionsTest, TheMissionsOptionsAreActiveOnceEach)
{
    // The path decides the result: this file brings two options, while the plain file of the next
    // case brings none.
    Mission.path = "data/missions/testland/testland.txt";
    Options.AddOption("EARTHQUAKES"); // from an earlier game
    Options.Initialise(&Mission);
    EXPECT_EQ(Options.options, (std::vector<std::string>{"HURRICANES", "MONARCHY"}));
    EXPECT_TRUE(Options.IsOptionActive("MONARCHY"));
    EXPECT_FALSE(Options.IsOptionActive("EARTHQUAKES"));
    // Option names are compared with their case, so the lower-case spelling counts as a different
    // option.
    EXPECT_FALSE(Options.IsOptionActive("monarchy"));
    // Adding a name that is already listed changes nothing, so the size stays at 2.
    Options.AddOption("MONARCHY");
    EXPECT_EQ(Options.options.size(), 2u);
}

TEST_F(MissionOptionsTest, InitialiseResetsTheSlidersAndKeepsWhatTheCustomiseScreenSets)
{
    const std::string file = Work / "plain/plain.txt";
    // The file names no options, so the list must end empty although HURRICANES is added before
    // Initialise.
    ASSERT_TRUE(qvtest::WriteFile(file, "[config]\nname = Plain\n"));
    Mission.path = file;
    Options.PlayerPartyName = "Reform";
    Options.OppositionPartyName = "Tradition";
    Options.termlimit = 3;
    Options.termlength = 12;
    // None of the floats set here is 0.5, the value the sliders are reset to, so both a missed
    // reset and an unwanted one would show.
    Options.apathy = 0.3f;
    Options.difficulty = 0.9f;
    Options.socialism = 0.1f;
    Options.liberalism = 0.2f;
    Options.AddOption("HURRICANES");
    Options.Initialise(&Mission);
    EXPECT_TRUE(Options.options.empty());
    EXPECT_FLOAT_EQ(Options.difficulty, 0.5f);
    EXPECT_FLOAT_EQ(Options.socialism, 0.5f);
    EXPECT_FLOAT_EQ(Options.liberalism, 0.5f);
    EXPECT_EQ(Options.PlayerPartyName, "Reform");
    EXPECT_EQ(Options.OppositionPartyName, "Tradition");
    EXPECT_EQ(Options.termlimit, 3);
    EXPECT_EQ(Options.termlength, 12);
    EXPECT_FLOAT_EQ(Options.apathy, 0.3f);
}
} // namespace
