// The runner's --mission: a mission found by its own name or by its folder's, the name first.
#include "APP_RunnerMission.h"
#include "SIM_Mission.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// Runs the mission lookup and the mission listing on a fixed table of names and paths. The fixture
// copies the table into mission objects in table order, so the index a lookup case expects also
// serves as the index into the list handed to the lookup. The lookup cases run as separate
// parameterised tests, while the plain tests cover the listing and a path without a folder.
struct MissionFile
{
    const char* Name;
    const char* Path;
};

// The game's missions, a user's folder mod whose folder differs from its name, an archive mod,
// and a mod mission named after another mission's folder.
const std::array<MissionFile, 5> kMissions = {{
    {"Calvera", "data/missions/calvera/calvera.txt"},
    {"Norvalia", "data/missions/norvalia/norvalia.txt"},
    {"Brannock",
     "/home/p/.local/share/quorvane3/mods/data/mods/isle/data/missions/brannock_isle/brannock.txt"},
    {"Testland", "data/mods/pack.zip/content/data/missions/testland/testland.txt"},
    {"calvera", "data/mods/copy/data/missions/other/other.txt"},
}};

struct LookupCase
{
    const char* Wanted;
    int Expected;    // index into kMissions, -1 for none
    const char* Why; // shown when the case fails
};

// "calvera" is both the folder of entry 0 and the name of entry 4, and 4 is expected. A single
// pass that took the first mission matching by either would stop at 0 and fail.
const LookupCase kLookups[] = {
    {"Calvera", 0, "a mission's name"},
    {"norvalia", 1, "a mission's folder"},
    {"Brannock", 2, "a user mod's mission by its name"},
    {"brannock_isle", 2, "the same mission by its folder, which differs from its file's name"},
    {"testland", 3, "a folder inside an archive"},
    {"calvera", 4, "a mission's name wins over another mission's folder"},
    {"CALVERA", -1, "names and folders are compared exactly"},
    {"Calvera ", -1, "a trailing blank is part of the text"},
    {"", -1, "nothing asked, nothing found"},
    {"missions", -1, "only the folder that holds the file counts"},
    {"isle", -1, "a mod's own folder is not a mission's"},
    {"calvera.txt", -1, "the file's name is not its folder's"},
};

class RunnerMission : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < kMissions.size(); ++i)
        {
            Store[i].name = kMissions[i].Name;
            Store[i].path = kMissions[i].Path;
            Missions.push_back(&Store[i]);
        }
    }

    // Missions points into this array, whose elements never move; a growing vector here could
    // leave those pointers dangling.
    std::array<SIM_Mission, kMissions.size()> Store;
    std::vector<SIM_Mission*> Missions;
};

class RunnerMissionLookup : public RunnerMission, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(RunnerMissionLookup, FindsByNameThenFolder)
{
    const LookupCase& c = GetParam();
    SIM_Mission* found = APP_FindMission(Missions, c.Wanted);
    // A negative index must not reach the cast below. The message may read found->name because it
    // is built only on failure, when found is not null.
    if (c.Expected < 0)
        EXPECT_EQ(found, nullptr) << c.Why << ": found " << found->name;
    else
        EXPECT_EQ(found, Missions[static_cast<std::size_t>(c.Expected)])
            << c.Why << ": found " << (found ? found->name : "none");
}

INSTANTIATE_TEST_SUITE_P(Lookups, RunnerMissionLookup, ::testing::ValuesIn(kLookups));

TEST_F(RunnerMission, ListsEachNameWithItsFolder)
{
    EXPECT_EQ(APP_ListMissions({Missions[0], Missions[2], Missions[3]}),
              "Calvera (calvera), Brannock (brannock_isle), Testland (testland)");
    EXPECT_EQ(APP_ListMissions({}), "");
}

TEST_F(RunnerMission, AFileWithoutFolderHasNoFolderName)
{
    SIM_Mission loose;
    loose.name = "Loose";
    loose.path = "loose.txt";
    EXPECT_EQ(APP_MissionFolder(loose), "");
    // The empty text equals this mission's empty folder name, yet it must not match.
    EXPECT_EQ(APP_FindMission({&loose}, ""), nullptr);
}
} // namespace
