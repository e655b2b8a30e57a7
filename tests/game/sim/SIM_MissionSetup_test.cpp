// A new game's settings as the customise screen makes them with nothing changed: the browser's
// first mission, its own term length, the term limit, apathy, options and party names.
#include "SIM_MissionSetup.h"

#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Alpha: GUID 5, 10 turns a term, no limit, apathy 0.3, "MONARCHY". Beta: GUID 2, 16 turns, 3 terms.
class MissionSetupTest : public qvtest::SimTest
{
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so no case runs against the wrong
    // folder.
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        // The catalogue is filled once, at the first look-up, so the mod paths have to be emptied
        // before a case asks for a mission.
        APP_GetModSupport()->ModPaths.clear();
    }
    void TearDown() override
    {
        SimTest::TearDown();
        // The manager outlives the fixture and SetMission leaves its mission there as the current
        // one, so the pointer is cleared by hand.
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // Being a member, it is constructed before SetUp runs and destroyed after TearDown, so the
    // relative data paths hold for the whole case.
    qvtest::InFolder Folder{qvtest::FixturePath("runner/setup")};
};

TEST_F(MissionSetupTest, TheMissionsOwnTermsInWholeYearsItsApathyAndOptions)
{
    // Beta has GUID 2 and Alpha has 5, so an order by name would give Alpha and fail here.
    ASSERT_EQ(SIM_MissionSetup::FirstInBrowser(), SIM_GetMissions()->GetByName("Beta")); // the lowest GUID
    struct Case
    {
        const char* Mission;
        int TermLength;
        int TermLimit;
        float Apathy;
        std::vector<std::string> Options;
    };
    // A term limit of -1 in the options means no limit.
    const Case cases[] = {
        {"Alpha", 10, -1, 0.3f, {"MONARCHY"}}, // kept as the mission has it, not rounded to years
        {"Beta", 16, 3, 0.1f, {}},
    };
    // Both missions go through the same shared options object. Beta runs second and expects an
    // empty list, which also proves that Alpha's MONARCHY does not survive the next SetMission.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Mission);
        SIM_Mission* mission = SIM_GetMissions()->GetByName(c.Mission);
        ASSERT_NE(mission, nullptr);
        SIM_MissionSetup::SetMission(mission);
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        EXPECT_EQ(SIM_GetMissions()->PCurrent, mission);
        EXPECT_EQ(options->termlength, c.TermLength);
        EXPECT_EQ(options->termlimit, c.TermLimit);
        EXPECT_FLOAT_EQ(options->apathy, c.Apathy);
        EXPECT_FLOAT_EQ(options->difficulty, 0.5f);
        EXPECT_FLOAT_EQ(options->socialism, 0.5f);
        EXPECT_EQ(options->options, c.Options);
    }
}

TEST_F(MissionSetupTest, ThePartiesAreTheFirstAndLastOfTheShuffledNames)
{
    std::vector<std::string> names = SIM_MissionSetup::ShuffledPartyNames();
    // The shuffled order differs from draw to draw, so a sorted copy is compared. It also serves
    // below as the set of permitted names.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Blue Party", "Green Party", "Red Party"}));

    SIM_MissionSetup::SetMission(SIM_GetMissions()->GetByName("Beta"));
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), options->PlayerPartyName), sorted.end());
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), options->OppositionPartyName), sorted.end());
    // The three names are distinct, so the first and last of any order differ. Which two are drawn
    // is left open.
    EXPECT_NE(options->PlayerPartyName, options->OppositionPartyName);
}

TEST_F(MissionSetupTest, WithoutPartyNamesThePartiesStayUnnamed)
{
    // Beta is fetched before the folder changes, because this look-up fills the catalogue from the
    // current folder's data. The mission stays usable afterwards.
    SIM_Mission* beta = SIM_GetMissions()->GetByName("Beta");
    qvtest::InFolder elsewhere(qvtest::FixturePath("country"));
    ASSERT_TRUE(elsewhere.Ok);
    // A leftover name from an earlier game must be emptied by SetMission, since
    // SIM_MissionOptions::Initialise alone keeps the party names.
    SIM_GetMissionOptions()->PlayerPartyName = "Old";
    SIM_MissionSetup::SetMission(beta);
    EXPECT_EQ(SIM_GetMissionOptions()->PlayerPartyName, "");
    EXPECT_EQ(SIM_GetMissionOptions()->OppositionPartyName, "");
}
} // namespace
