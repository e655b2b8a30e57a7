// Names: the mission's three lists, the placeholders for a missing file, indexes out of range
// and the order of the rand() draws.
#include "SIM_Names.h"

#include "QVInFolder.h"
#include "QVPlatformHooks.h"
#include "QVTestSupport.h"
#include "SIM_MissionManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;
const Names kPlaceholders = {"None", "Missing", "Lost", "Default"};

TEST(SIM_Names, TheMissionsNamesFileGivesThreeListsInFileOrder)
{
    // The names file is a data path, relative to the installed resource folder.
    qvtest::InFolder folder(qvtest::FixturePath("electorate"));
    ASSERT_TRUE(folder.Ok);
    SIM_Mission mission;
    mission.Load(qvtest::FixturePath("electorate/mission/mission.txt"));
    SIM_GetMissions()->PCurrent = &mission;
    SIM_Names names;
    names.Initialise();
    SIM_GetMissions()->PCurrent = nullptr;
    EXPECT_EQ(names.MaleNames, (Names{"Arlo", "Bram", "Cass"})); // trailing blanks cut
    EXPECT_EQ(names.FemaleNames, (Names{"Dena"}));
    EXPECT_EQ(names.Surnames, (Names{"Orrin", "Pell", "Quade"})); // only the key of "Pell = ..."
}

TEST(SIM_Names, AMissingFileOrSectionGivesThePlaceholders)
{
    qvtest::TempDir dir;
    ASSERT_TRUE(qvtest::WriteFile(dir / "names.txt", "[surnames]\nOnly\n[maleforenames]\n"));
    SIM_Names names;
    names.LoadNames(dir / "names.txt");
    EXPECT_EQ(names.MaleNames, kPlaceholders); // a section without keys
    EXPECT_EQ(names.FemaleNames, kPlaceholders);
    EXPECT_EQ(names.Surnames, (Names{"Only"}));
    const std::string full = names.GetRandomFullName(false);
    EXPECT_EQ(full.substr(full.find(' ')), " Only");

    names.LoadNames(dir / "absent.txt");
    EXPECT_EQ(names.Surnames, kPlaceholders);
}

TEST(SIM_Names, AnIndexOutOfRangeGivesTheFirstEntry)
{
    SIM_Names names;
    names.LoadNames(qvtest::FixturePath("electorate/mission/names.txt"));
    const std::pair<int, const char*> cases[] = {{0, "Orrin"}, {2, "Quade"}, {3, "Orrin"}, {-1, "Orrin"}};
    for (const auto& [index, surname] : cases)
        EXPECT_EQ(names.GetSurname(index), surname) << index;
    EXPECT_EQ(names.GetFemaleName(5), "Dena");
    EXPECT_EQ(names.GetMaleName(1), "Bram");
}

TEST(SIM_Names, AFullNameDrawsTheSurnameFirst)
{
    SIM_Names names;
    names.LoadNames(qvtest::FixturePath("electorate/mission/names.txt"));
    std::srand(7);
    const int surname = std::rand();
    const int forename = std::rand();
    const std::string expected = names.MaleNames[static_cast<size_t>(forename) % 3] + " " +
                                 names.Surnames[static_cast<size_t>(surname) % 3];
    std::srand(7);
    EXPECT_EQ(names.GetRandomFullName(false), expected);
    // Indexes follow the same generator, so a seeded game draws the same voters' names.
    std::srand(7);
    EXPECT_EQ(names.GetSurnameIndex(), surname % 3);
}
} // namespace
