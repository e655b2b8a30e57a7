// The mission catalogue: one mission per folder from the base data and from a mod archive, filled
// once per run, the look-up by name and the current mission. Every case starts with the empty
// catalogue of a fresh process.
#include "SIM_MissionManager.h"

#include "QVCountryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
class MissionManagerTest : public qvtest::CountryTest
{
protected:
    void SetUp() override
    {
        CountryTest::SetUp();
        ASSERT_TRUE(Missions->Missions.empty());
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const SIM_Mission* mission : Missions->Missions)
            names.push_back(mission->name);
        return names;
    }

    SIM_MissionManager* Missions = SIM_GetMissions();
};

TEST_F(MissionManagerTest, TheBaseFolderGivesOneMissionPerFolder)
{
    Missions->LoadMissions();
    EXPECT_EQ(Names(), std::vector<std::string>{"Testland"});
    EXPECT_EQ(Missions->Missions[0]->path, "data/missions/testland/testland.txt");
    EXPECT_TRUE(Boxes.Boxes.empty());

    // Filled once: a second call, even with a mod enabled since, changes nothing.
    APP_GetModSupport()->ModPaths.push_back(qvtest::FixturePath("country/mods/zipmod.zip"));
    SIM_Mission* first = Missions->Missions[0];
    Missions->LoadMissions();
    ASSERT_EQ(Missions->Missions.size(), 1u);
    EXPECT_EQ(Missions->Missions[0], first);
}

TEST_F(MissionManagerTest, AZipModAddsItsMissionsAfterTheBaseOnes)
{
    const std::string archive = qvtest::FixturePath("country/mods/zipmod.zip");
    APP_GetModSupport()->ModPaths.push_back(archive);
    Missions->LoadMissions();
    std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 3u); // the folder without a description makes none
    EXPECT_EQ(names[0], "Testland");
    std::sort(names.begin() + 1, names.end()); // the archive's own order
    EXPECT_EQ(names, (std::vector<std::string>{"Testland", "Testland", "Zipland"}));
    EXPECT_TRUE(Asserted("!filelist.Filenames.empty()"));

    SIM_Mission* zipland = Missions->GetByName("Zipland");
    ASSERT_NE(zipland, nullptr);
    EXPECT_EQ(zipland->path, archive + "/data/missions/zipland/zipland.txt");
    EXPECT_EQ(zipland->names_file, archive + "/data/missions/zipland/names.ini");
    // Two missions of one name: the base one is found.
    EXPECT_EQ(Missions->GetByName("Testland"), Missions->Missions[0]);
}

// A folder mod with fifty empty mission folders: one assertion box in the run, naming the folder,
// and each folder in the error log.
TEST_F(MissionManagerTest, EmptyMissionFoldersOfAModShowOneBoxAndLogEachFolder)
{
    const std::string mod = Work / "mods/empty";
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(std::filesystem::create_directories(mod + "/data/missions/m" + std::to_string(i)));
    APP_GetModSupport()->ModPaths.push_back(mod);
    Missions->LoadMissions();
    APP_GetModSupport()->ModPaths.pop_back();

    EXPECT_EQ(Names(), std::vector<std::string>{"Testland"});
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Title, "Error Occured");
    EXPECT_EQ(Boxes.Boxes[0].Text.rfind("An unexpected error occured (" + mod + "/data/missions/m", 0), 0u)
        << Boxes.Boxes[0].Text;
    EXPECT_EQ(ErrorCount("!filelist.Filenames.empty() (" + mod + "/data/missions/m"), 50);
}

TEST_F(MissionManagerTest, TheLookUpFillsTheCatalogueAndReportsAnUnknownName)
{
    EXPECT_NE(Missions->GetByName("Testland"), nullptr);
    EXPECT_EQ(Missions->Missions.size(), 1u);
    EXPECT_EQ(Missions->GetByName("Atlantis"), nullptr);
    EXPECT_TRUE(BoxShown("Mission [Atlantis] not found"));
}

TEST_F(MissionManagerTest, TheQuietLookUpFillsTheCatalogueAndReportsNothing)
{
    EXPECT_EQ(Missions->FindByName("Atlantis"), nullptr);
    EXPECT_EQ(Missions->Missions.size(), 1u);
    EXPECT_EQ(Missions->FindByName("Testland"), Missions->Missions[0]);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(MissionManagerTest, TheCurrentMissionIsReportedWhenMissing)
{
    Missions->SetCurrent(nullptr);
    EXPECT_TRUE(Asserted("pcurrent"));
    EXPECT_EQ(Missions->GetCurrent(), nullptr);
    EXPECT_TRUE(Asserted("PCurrent"));
    Missions->LoadMissions();
    Missions->SetCurrent(Missions->Missions[0]);
    EXPECT_EQ(Missions->GetCurrent()->name, "Testland");
}
} // namespace
