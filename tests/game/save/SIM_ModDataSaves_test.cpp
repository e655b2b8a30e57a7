// Games on data that mods and edited installations make (nameless events, copies of base records,
// names that clash or need escaping, links of one host into one target): whatever the loaders
// accept, the game's save loads back without a report, and what they leave out is reported once.
#include "QVSavesFixture.h"

#include "QVTestSupport.h"
#include "SIM_EventManager.h"
#include "SIM_LoadGame.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct DataFile
{
    std::string Path; // below the copy of the fixture's root; "mod/..." is the mod's
    std::string Text;
    bool BAppend = false; // added to the end of the fixture's own file
};

struct DataCase
{
    const char* Name;
    std::vector<DataFile> Files;
    const char* LeftOut; // the start of the new game's one report, naming the first file; "" for none
    const char* Named;   // the file that report names
};

void PrintTo(const DataCase& c, std::ostream* out)
{
    *out << c.Name;
}

const std::string kEventsFolder = "mod/data/simulation/events/";
const std::string kPolicyHeader =
    "Name,Display name,Slider,Description,Flags,Introduce,Cancel,Raise,Lower,Group,"
    "Cost at 0,Cost at 1,Cost inputs,Implementation turns,Income at 0,Income at "
    "1,Income inputs,#Effects\n";
const std::string kValueHeader =
    "Name,Display name,Description,Group,Base,Min,Max,Direction,Icon,Unused,Inputs,"
    "#Effects\n";

std::string Event(const std::string& name, const std::string& influences = "")
{
    return "[config]\nName = " + name + "\nGUIName = " + name + "\nMinimumTurn = 999\n\n[influences]\n" +
           influences;
}

std::vector<DataCase> Cases()
{
    return {
        {"EmptyEventFiles",
         {{kEventsFolder + "blank_1.txt", "\n"}, {kEventsFolder + "blank_2.txt", "\n"}},
         "Event left out: it has no name",
         "blank_1.txt"},
        {"ModEventOfABaseEventsName",
         {{kEventsFolder + "festival_again.txt", Event("Festival", "0 = Unrest,0+(1.0*x)\n")}},
         "Event [Festival] left out: an earlier one has its name",
         "festival_again.txt"},
        {"EventNameWithAComma",
         {{kEventsFolder + "gales.txt", Event("Gales, Floods", "0 = GDP,0+(0.1*x),2\n")}},
         "Event [Gales, Floods] left out: its name holds a comma",
         "gales.txt"},
        {"ModDilemmaOfABaseDilemmasNameAndANamelessOne",
         {{"mod/data/simulation/dilemmas/harbour_again.txt", "[dilemma]\nname = Harbour\n"},
          {"mod/data/simulation/dilemmas/nameless.txt", "[dilemma]\nguiname = Nobody\n"}},
         "Dilemma [Harbour] left out: an earlier one has its name",
         "harbour_again.txt"},
        {"ModPolicyOfABasePolicysName",
         {{"mod/data/simulation/policies.csv",
           kPolicyHeader + "#,TaxCut,Tax Cut Again,Levels,Again.,,10,5,3,3,Economy,10,50,,4,0,0,,#Effects,"
                           "\"GDP,0+(0.1*x),2\"\n"}},
         "Policy [TaxCut] left out: an earlier one has its name",
         "policies.csv, row 2"},
        {"ModStatisticsWithoutNames",
         {{"mod/data/simulation/simulation.csv",
           kValueHeader + "#,,Nameless,None.,Economy,0.5,0,1,HIGHGOOD,icon.dds,,#Effects\n"
                          "#,,Nameless Too,None.,Economy,0.5,0,1,HIGHGOOD,icon.dds,,#Effects\n"}},
         "Statistic left out: it has no name",
         "simulation.csv, row 2"},
        {"ModSituationOfABaseSituationsName",
         {{"mod/data/simulation/situations.csv",
           "Name,Display name,Description,Group,Icon,Text,End message,Good,Start,Stop,Cost,Income,Inputs,"
           "#Effects\n#,GeneralStrike,Strike,Out.,Welfare,icon.dds,strike,Over.,0,0.5,0.3,40,0,"
           "\"Unrest,0+(1.0*x)\",#Effects\n"}},
         "Situation [GeneralStrike] left out: an earlier one has its name",
         "situations.csv, row 2"},
        {"VoterGroupTwiceInTheInstallation",
         {{"data/simulation/votertypes.csv",
           "#,Young,Young,under 25,,0,-0.4,0.3,Again.,\"60,200,90,255\",#\n", true}},
         "Voter group [Young] left out: an earlier one has its name",
         "votertypes.csv, row 12"},
        {"PressureGroupTwiceInTheInstallation",
         {{"data/simulation/pressuregroups.csv",
           "#,StudentProtest,PROTEST,Students Again,0,0.5,0.25,0.6,a,b,c,Young,0.2,0.1,\"Young,1.0\"\n",
           true}},
         "Pressure group [StudentProtest] left out: an earlier one has its name",
         "pressuregroups.csv, row 5"},
        {"PolicyGroupTwiceInTheInstallation",
         {{"data/simulation/policygroups.csv", "#,Economy,0,120,sector_economy.dds,512,256\n", true}},
         "Policy group [Economy] left out: an earlier one has its name",
         "policygroups.csv, row 5"},
        // Accepted: names the file escapes, two inertial links of one host into one target, and
        // records whose names are those of neurons of another kind.
        {"EventNamesTheSaveEscapes",
         {{kEventsFolder + "storms.txt", Event("Storms & <Floods>", "0 = GDP,0+(0.1*x),2\n")}},
         "",
         ""},
        {"TwoInertialLinksOfOneHostIntoOneTarget",
         {{kEventsFolder + "gale.txt", Event("Gale", "0 = GDP,0+(0.1*x),3\n1 = GDP,0+(0.2*x),3\n")}},
         "",
         ""},
        {"ModEventNamedLikeABaseStatistic",
         {{kEventsFolder + "unrest.txt", Event("Unrest", "0 = GDP,0+(0.1*x),2\n")}},
         "",
         ""},
        {"ModPolicyNamedLikeABaseStatistic",
         {{"mod/data/simulation/policies.csv",
           kPolicyHeader + "#,GDP,Output Drive,Levels,More output.,,10,5,3,3,Economy,10,50,,4,0,0,,#Effects,"
                           "\"Unrest,0+(0.1*x),2\"\n"}},
         "",
         ""},
    };
}

class ModDataSavesTest : public qvtest::SavesTest, public ::testing::WithParamInterface<DataCase>
{
protected:
    void SetUp() override
    {
        // The fixture's whole root copied, with the case's files, and made the working folder
        // before the missions are first read.
        fs::copy(qvtest::FixturePath("saves"), Root.Path(), fs::copy_options::recursive);
        for (const DataFile& file : GetParam().Files)
        {
            const std::string path = Root / file.Path;
            fs::create_directories(fs::path(path).parent_path());
            ASSERT_TRUE(qvtest::WriteFile(path, (file.BAppend ? qvtest::ReadFile(path) : "") + file.Text));
        }
        Copy.emplace(Root.Path());
        ASSERT_TRUE(Copy->Ok);
        SavesTest::SetUp();
        APP_GetModSupport()->ModPaths = {"mod"};
    }
    void TearDown() override
    {
        SavesTest::TearDown();
        Copy.reset();
    }

    // The boxes shown since the last call.
    std::vector<std::string> NewBoxes()
    {
        std::vector<std::string> texts;
        for (size_t i = Seen; i < Boxes.Boxes.size(); ++i)
            texts.push_back(Boxes.Boxes[i].Text);
        Seen = Boxes.Boxes.size();
        return texts;
    }

    qvtest::TempDir Root;
    std::optional<qvtest::InFolder> Copy;
    size_t Seen = 0;
};

TEST_P(ModDataSavesTest, TheGamesSaveLoadsWithoutAReport)
{
    const DataCase& c = GetParam();
    NewGame();
    const std::vector<std::string> started = NewBoxes();
    if (*c.LeftOut)
    {
        ASSERT_EQ(started.size(), 1u) << ::testing::PrintToString(started);
        EXPECT_EQ(started[0].rfind(c.LeftOut, 0), 0u) << started[0];
        EXPECT_NE(started[0].find(c.Named), std::string::npos) << started[0];
    }
    else
        EXPECT_EQ(started, std::vector<std::string>{});

    // A turn's autosave and autoload, then a save of the loaded game loaded in turn.
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    NextTurns(1);
    Save("trip");
    ASSERT_TRUE(Load("trip"));
    EXPECT_EQ(NewBoxes(), std::vector<std::string>{});
    EXPECT_EQ(ErrorLog().find("is damaged"), std::string::npos) << ErrorLog();
    // What the loaders left out is reported once in a run, however often the data is read.
    if (*c.LeftOut)
    {
        EXPECT_EQ(ErrorCount(c.Named), 1) << ErrorLog();
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ModDataSavesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DataCase>& info)
                         { return std::string(info.param.Name); });
} // namespace
