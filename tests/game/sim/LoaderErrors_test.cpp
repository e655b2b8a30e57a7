// Faulty rows in the game's data files: each report through the real loaders names the data
// file and the row the faulty value came from.
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_EventManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_SimValueManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// The paths are relative to the data root. They serve both for writing the tables and, as the
// loaders echo them, for the text expected at the end of a report.
constexpr const char* kPolicies = "data/simulation/policies.csv";
constexpr const char* kValues = "data/simulation/simulation.csv";
// The header counts as row 1, so the first data row of a table that starts with it is row 2.
constexpr const char* kHeader = "Name,columns\n";

// One case: a single data file is replaced as a whole by a faulty text, while the other files keep
// their sound contents.
struct FaultyRow
{
    // It also becomes the last part of the test's name, so it must be unique in the list and hold
    // letters and digits alone.
    const char* name;
    const char* file; // written under the data root
    // The whole file, header and sound rows included, since the row number in the report depends
    // on what stands before the faulty row.
    std::string contents;
    bool inErrors;        // the error log (G_ERROR) rather than the debug log (G_WARNING)
    const char* report;   // the start of the report: its text and the reporting source file
    const char* location; // what ends the report's line
};

// GoogleTest finds this overload through the namespace of the type. Without it a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const FaultyRow& row, std::ostream* out)
{
    *out << row.name;
}

// The first log line that holds the text; "" when no line does.
std::string LineWith(const std::string& log, const std::string& text)
{
    for (const std::string& line : qvtest::SplitLines(log))
        if (line.find(text) != std::string::npos) return line;
    // The empty string can stand for "not found" because the texts looked for are not empty, so a
    // line that matches can't be empty either.
    return "";
}

// SetUp lays out a small set of sound tables under a temporary root. The test then overwrites one
// file and runs the loaders over the whole set, so the sole fault in the data is the one under
// test.
class LoaderErrorsTest : public qvtest::SimTest, public ::testing::WithParamInterface<FaultyRow>
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ClearMods();
        const std::string fixture = qvtest::FixturePath("country/data/simulation/");
        // These two tables come from the shared fixture. A failed ASSERT leaves SetUp at once, and
        // GoogleTest then skips the test body.
        for (const char* table : {"policygroups.csv", "sliders.csv"})
            ASSERT_TRUE(qvtest::WriteFile(Root / (std::string("data/simulation/") + table),
                                          qvtest::ReadFile(fixture + table)));
        // The sound policy gives the mission's "Tariff = 0.5" something to find in the cases where
        // another file holds the fault.
        ASSERT_TRUE(qvtest::WriteFile(Root / kPolicies, std::string(kHeader) +
                                                            "#,Tariff,Tariff,Levels,d,,1,1,1,1,"
                                                            "Economy,1,2,,2,0,0,,#Effects\n"));
        // Likewise the GDP row lets the event's first influence resolve, so that a report about an
        // unknown neuron can come from the faulty row alone.
        ASSERT_TRUE(qvtest::WriteFile(Root / kValues, std::string(kHeader) +
                                                          "#,GDP,GDP,Output.,Economy,0.5,0,1,"
                                                          "HIGHGOOD,icon.dds,,#Effects\n"));
    }
    void TearDown() override
    {
        // The managers are shared by the tests of the program, so what this test loaded into them
        // is dropped here, before the base class tears down.
        SIM_GetEventManager()->Release();
        // PCurrent points at the fixture's own Mission, which dies with the test. The pointer
        // would dangle if it were kept.
        SIM_GetMissions()->PCurrent = nullptr;
        SimTest::TearDown();
    }

    // Reads every table the way a new game does: groups, statistics and policies, then their
    // connections, then the events and the mission's starting policies.
    void LoadAll()
    {
        // The loaders are given relative paths, so they have to run with the temporary root as the
        // current folder.
        qvtest::InFolder folder(Root.Path());
        ASSERT_TRUE(folder.Ok);
        // Groups come first because a policy row names its group, as the case with the group
        // "Nowhere" shows.
        SIM_GetPolicyGroupManager()->Initialise();
        SIM_GetSimValueManager()->Initialise();
        SIM_GetPolicyManager()->Initialise();
        // Connections name neurons that may stand in a later row or in the other table. They are
        // resolved after both tables are read, otherwise a sound forward reference would be
        // reported as unknown.
        SIM_GetSimValueManager()->ResolveConnections();
        SIM_GetPolicyManager()->ResolveConnections();
        // The influences of an event name neurons too, so events follow the statistics and
        // policies.
        SIM_GetEventManager()->LoadEvents({"data/simulation/events/strike.txt"});
        SIM_GetEventManager()->ResolveConnections();
        // The mission refers to policies by name, which requires the policy table to be loaded by
        // now.
        Mission.Load("data/missions/land/land.txt");
        SIM_GetMissions()->PCurrent = &Mission;
        Mission.ApplyPolicies();
    }

    qvtest::TempDir Root;
    // Held by value, so it lives exactly as long as the fixture; the mission manager merely
    // borrows its address.
    SIM_Mission Mission;
};

// The influence stands in row 5, as the blank line counts. A second influence added below it is
// therefore row 6.
const std::string kEvent = "[config]\nName = Strike\n\n[influences]\n0 = GDP,0+(0.1*x)\n";
// Tariff stands in row 4, so a policy line added after it is row 5.
const std::string kMission = "[config]\nname = Land\n[policies]\nTariff = 0.5\n";

TEST_P(LoaderErrorsTest, ReportNamesTheFileAndRow)
{
    const FaultyRow& row = GetParam();
    ASSERT_TRUE(qvtest::WriteFile(Root / "data/simulation/events/strike.txt", kEvent));
    ASSERT_TRUE(qvtest::WriteFile(Root / "data/missions/land/land.txt", kMission));
    // Written last, so it replaces the sound file of the same path, whether that came from SetUp
    // or from the two lines above.
    ASSERT_TRUE(qvtest::WriteFile(Root / row.file, row.contents));
    LoadAll();
    // Errors and warnings go to different logs. Looking in the one the case names also checks the
    // severity of the report.
    const std::string log = row.inErrors ? ErrorLog() : DebugLog();
    const std::string line = LineWith(log, row.report);
    // Fatal, because the check of the line's end means nothing without a line; the whole log is
    // printed to show what was reported instead.
    ASSERT_FALSE(line.empty()) << row.report << "\n" << log;
    // The location has to close the line, so extra text after it fails as well.
    EXPECT_TRUE(line.ends_with(row.location)) << line;
    // The sound rows around the faulty one are never named.
    EXPECT_EQ(log.find(", row 2)"), std::string::npos) << log;
}

// The same text as SetUp writes, repeated so that a faulty table still holds a sound row 2.
const std::string kGoodPolicy = "#,Tariff,Tariff,Levels,d,,1,1,1,1,Economy,1,2,,2,0,0,,#Effects\n";
const std::string kGoodValue = "#,GDP,GDP,Output.,Economy,0.5,0,1,HIGHGOOD,icon.dds,,#Effects\n";

INSTANTIATE_TEST_SUITE_P(
    FaultyRows, LoaderErrorsTest,
    ::testing::Values(
        FaultyRow{"UnknownGroup", kPolicies,
                  kHeader + kGoodPolicy +
                      "\n#,Orphan,Orphan,Levels,d,,1,1,1,1,Nowhere,1,2,,2,0,0,,#Effects\n",
                  true, "Failed to find policy group: [Nowhere]", " (data/simulation/policies.csv, row 4)"},
        FaultyRow{"MissingEffectsColumn", kPolicies,
                  kHeader + kGoodPolicy +
                      "#,Garbled,Garbled,Levels,d,,1,1,1,1,Welfare,1,2,,2,0,0,,\"GDP,0+x\"\n",
                  true, "Policy data corrupted:game/src/sim/SIM_Policy.cpp",
                  " (data/simulation/policies.csv, row 3)"},
        FaultyRow{"PolicyEffectOnUnknownNeuron", kPolicies,
                  kHeader + kGoodPolicy +
                      "#,Levy,Levy,Levels,d,,1,1,1,1,Economy,1,2,,2,0,0,,#Effects,\"Ghost,0+x\"\n",
                  false, "Failed to find Ghost for Levy,:game/src/sim/SIM_Neuron.cpp",
                  " (data/simulation/policies.csv, row 3)"},
        FaultyRow{"ValueInputFromUnknownNeuron", kValues,
                  kHeader + kGoodValue +
                      "#,Crime,Crime,Crime.,Economy,0,0,1,HIGHBAD,icon.dds,,\"Ghost,0+x\",#Effects\n",
                  true, "Failed to find Ghost for Crime,:game/src/sim/SIM_Neuron.cpp",
                  " (data/simulation/simulation.csv, row 3)"},
        FaultyRow{"EventInfluenceFromUnknownNeuron", "data/simulation/events/strike.txt",
                  "[config]\nName = Strike\n\n[influences]\n0 = GDP,0+(0.1*x)\n1 = Ghost,0+x\n", true,
                  "Failed to find Ghost for Strike,:game/src/sim/SIM_Neuron.cpp",
                  " (data/simulation/events/strike.txt, row 6)"},
        FaultyRow{
            "SectorTextureOfNoWidth", "data/simulation/policygroups.csv",
            "Name,Start angle,End angle,Sector texture,Texture width,Texture height\n"
            "#,Economy,0,120,sector_economy.dds,512,256\n"
            "#,Welfare,120,240,sector_welfare.dds,0,256\n"
            "#,Transport,240,360,sector_transport.dds,256,256\n",
            true,
            "Policy group texture size must be above 0: Welfare:game/src/sim/SIM_PolicyGroupManager.cpp",
            " (data/simulation/policygroups.csv, row 3)"},
        // Rows no saved game could find again are left out, each with its report.
        FaultyRow{"PolicyOfAnEarlierRowsName", kPolicies, kHeader + kGoodPolicy + "\n" + kGoodPolicy, true,
                  "Policy [Tariff] left out: an earlier one has its name:game/src/sim/SIM_RecordNames.cpp",
                  " (data/simulation/policies.csv, row 4)"},
        FaultyRow{"StatisticWithoutAName", kValues,
                  kHeader + kGoodValue + "#,,Nameless,None.,Economy,0,0,1,HIGHBAD,icon.dds,,#Effects\n", true,
                  "Statistic left out: it has no name", " (data/simulation/simulation.csv, row 3)"},
        FaultyRow{"EventNameWithAComma", "data/simulation/events/strike.txt",
                  "[config]\nName = Strike, Again\n\n[influences]\n0 = GDP,0+(0.1*x)\n", true,
                  "Event [Strike, Again] left out: its name holds a comma",
                  " (data/simulation/events/strike.txt)"},
        FaultyRow{"PolicyGroupTwice", "data/simulation/policygroups.csv",
                  "Name,Start angle,End angle,Sector texture,Texture width,Texture height\n"
                  "#,Economy,0,120,sector_economy.dds,512,256\n"
                  "#,Welfare,120,240,sector_welfare.dds,512,256\n"
                  "#,Economy,240,360,sector_transport.dds,256,256\n",
                  true, "Policy group [Economy] left out: an earlier one has its name",
                  " (data/simulation/policygroups.csv, row 4)"},
        FaultyRow{"MissionSetsUnknownPolicy", "data/missions/land/land.txt",
                  "[config]\nname = Land\n[policies]\nTariff = 0.5\nNoSuchPolicy = 0.2\n", true,
                  "Unable to find policy: NoSuchPolicy:game/src/sim/SIM_Mission.cpp",
                  " (data/missions/land/land.txt, row 5)"}),
    [](const ::testing::TestParamInfo<FaultyRow>& info) { return std::string(info.param.name); });
} // namespace
