// The installed game data through the game's own loaders: a new game of each mission resolves
// every name its tables, overrides and scripts use and plays its first turns without a report;
// the texts, numbered sections, tuning constants and name lists hold what the code reads.
#include "APP_Environment.h"
#include "CSV.h"
#include "GProfile.h"
#include "GTranslation.h"
#include "IniLoader.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Names.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_PressureGroup.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_ReportManager.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_SimulationConfig.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_TuningKeys.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int kTurnsPlayed = 2;                  // enough to run every turn step and its report
constexpr size_t kStringsSectionBudget = 100000; // well under the table's 128000-byte read
constexpr size_t kMinForenames = 60;             // of each gender
constexpr size_t kMinSurnames = 80;
constexpr size_t kSaveLineMax = 1023;   // characters of one saved-game line
constexpr size_t kMaxPolicyGroups = 20; // a new game appoints 20 ministers, one per department

const std::string kSource = QV_SOURCE_DIR;

// The mission folders of the installed data, each a case of the per-mission tests.
std::vector<std::string> MissionFolders()
{
    std::vector<std::string> folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/data/missions", error))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// The source files of the game and the engine, for the names the code looks up; the headers'
// comments name example keys.
std::string AllSources(bool withHeaders = true)
{
    std::string all;
    for (const char* folder : {"/game/src", "/engine"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource + folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || (withHeaders && extension == ".h"))
                all += qvtest::ReadFile(entry.path().string());
        }
    return all;
}

// The first capture of every match of the pattern in the text.
std::set<std::string> Captures(const std::string& text, const std::string& pattern)
{
    std::set<std::string> found;
    const std::regex re(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        found.insert((*it)[1].str());
    return found;
}

std::vector<std::string> SectionKeys(const std::string& section, const std::string& file)
{
    IniLoader loader;
    loader.LoadSection(section, file);
    std::vector<std::string> keys;
    for (const IniEntry* entry : loader.Entries)
        keys.push_back(entry->key);
    return keys;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The working folder at the installed resource folder, without mods, as the game starts.
class BaseDataTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        SavedMods = APP_GetModSupport()->ModPaths;
        APP_GetModSupport()->ModPaths.clear();
        SIM_GetMissions()->LoadMissions();
        // The user folder as the start-up leaves it: the autosave of each turn goes there.
        APP_GetEnvironment()->CreateDirectories();
    }
    void TearDown() override
    {
        SimTest::TearDown();
        SIM_GetMissions()->PCurrent = nullptr;
        APP_GetModSupport()->ModPaths = SavedMods;
    }

    // The lines of the debug log that warn of data the game could not use. The player's own
    // options file is absent in a fresh user folder, which is not a data fault.
    std::string DataWarnings()
    {
        static const std::regex warning(
            R"(^\[[0-9:.]+\]- (.*:\S+\.(cpp|h) \d+|WARNING.*|failed to find.*|.*Failed to find spreadsheet.*|.*failed to open file \[data/.*)$)");
        std::string found;
        std::istringstream log(DebugLog());
        for (std::string line; std::getline(log, line);)
            if (std::regex_match(line, warning) && line.find("Missing Global variable") == std::string::npos)
                found += line + "\n";
        return found;
    }
    std::string BoxTexts() const
    {
        std::string texts;
        for (const PlatformUtils::MessageBoxRequest& box : Boxes.Boxes)
            texts += box.Title + ": " + box.Text + "\n";
        return texts;
    }

    qvtest::InFolder Folder{kSource};
    std::vector<std::string> SavedMods;
};

// One mission of the installed data, started as the customise screen starts it.
class MissionDataTest : public BaseDataTest, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        BaseDataTest::SetUp();
        for (SIM_Mission* mission : SIM_GetMissions()->Missions)
            if (mission->path.find("/missions/" + GetParam() + "/") != std::string::npos) Mission = mission;
        ASSERT_NE(Mission, nullptr) << "no mission loads from " << GetParam();
    }

    // The customise screen's defaults (party names from the data among them), then the play button.
    void StartGame()
    {
        SIM_MissionSetup::SetMission(Mission);
        SIM_GetGameplay()->MultithreadNewGame();
    }

    SIM_Mission* Mission = nullptr;
};

TEST_P(MissionDataTest, ANewGameAndItsFirstTurnsReportNothing)
{
    StartGame();
    ASSERT_TRUE(SIM_GetSimulation()->BInitialised);
    for (int turn = 0; turn < kTurnsPlayed; ++turn)
    {
        // Autosave is on by default: each turn also saves the game and goes on from the file.
        SIM_GetGameplay()->MultithreadNextTurn();
        // The end-of-turn report the player reads: every text found, every token filled.
        SIM_GetReports()->GenerateReport();
        for (const CReportableItem* item : SIM_GetReports()->Items)
        {
            SCOPED_TRACE(item->Title);
            EXPECT_FALSE(item->Title.empty());
            EXPECT_FALSE(item->Text.empty());
            EXPECT_EQ(item->Text.find('<'), std::string::npos) << item->Text;
            EXPECT_FALSE(std::regex_match(item->Text, std::regex("[A-Za-z_]+_[A-Za-z_]+"))) << item->Text;
        }
    }
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_EQ(BoxTexts(), "");
    EXPECT_EQ(DataWarnings(), "");
}

TEST_P(MissionDataTest, EveryNameTheTablesUseResolves)
{
    StartGame();
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
    {
        SCOPED_TRACE(policy->Name);
        EXPECT_NE(policy->PSliderConfig, nullptr) << policy->SliderName;
        EXPECT_NE(policy->PGroup, nullptr);
        for (const std::string& allowed : policy->AllowedMissions)
        {
            const auto& missions = SIM_GetMissions()->Missions;
            EXPECT_TRUE(std::any_of(missions.begin(), missions.end(),
                                    [&](const SIM_Mission* m) { return m->name == allowed; }))
                << "restricted to an unknown mission " << allowed;
        }
    }
    for (const SIM_SimValue* value : SIM_GetSimValueManager()->Values)
    {
        CSV row;
        row.Initialise(value->Row.c_str(), ',');
        for (int cell = 0; cell < 4; ++cell)
            row.SkipNextToken();
        const std::string group = row.GetNextString();
        EXPECT_TRUE(group == "HIDDEN" || value->PGroup) << value->Name << " in unknown group " << group;
    }
    for (const SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
        EXPECT_NE(situation->PGroup, nullptr) << situation->Name;
    for (const SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
    {
        EXPECT_NE(group->PBaseGroup, nullptr) << group->Name;
        if (group->GroupType != SIM_PressureGroupBase::GROUP_PROTEST) continue;
        for (const auto& influence : static_cast<const SIM_PressureGroup*>(group)->Influences)
            EXPECT_NE(influence.PType, nullptr) << group->Name << " is swayed by an unknown group";
    }
    for (const SIM_Attack* attack : SIM_GetAttackManager()->Attacks)
        EXPECT_NE(attack->PGroup, nullptr) << attack->Name << " is used by no pressure group";

    // The groups whose membership the rules set, and the ones the screens and rules name.
    SIM_VoterManager* voters = SIM_GetVoterManager();
    for (const char* name :
         {"Poor", "MiddleIncome", "Wealthy", "Socialist", "Capitalist", "Liberal", "Conservatives"})
    {
        const SIM_VoterType* group = voters->GetVoterTypeByName(name);
        ASSERT_NE(group, nullptr) << name;
        EXPECT_TRUE(group->BCalculated) << name << " takes its members from the rules alone";
    }
    for (const char* name : {"Young", "Retired", kAllVotersGroup})
        EXPECT_NE(voters->GetVoterTypeByName(name), nullptr) << name;
    for (const char* name : {"GDP", "Health", "Education", "Unemployment", "CrimeRate", "PovertyRate",
                             "_LowIncome", "_MiddleIncome", "_HighIncome"})
        EXPECT_NE(SIM_GetSimValueManager()->GetSimValue(name), nullptr) << name;
    for (const char* name : {"_MinisterialResignation", "CreditRatingUpgraded", "CreditRatingDowngraded"})
        EXPECT_NE(SIM_GetEventManager()->GetEvent(name), nullptr) << name;
    for (const char* script : {"fire_minister.txt", "reshuffle.txt", "minister_resigns.txt"})
        EXPECT_TRUE(fs::exists(kSource + "/data/simulation/scripts/" + script)) << script;

    // The mission's starting policies exist there and are in force.
    for (const SIM_Mission::SIM_MissionSetting& setting : Mission->policies)
    {
        SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(setting.name);
        ASSERT_NE(policy, nullptr) << setting.name;
        EXPECT_TRUE(policy->IsAllowed()) << setting.name << " does not exist in " << Mission->name;
        EXPECT_TRUE(policy->BActive) << setting.name;
    }
    EXPECT_EQ(ErrorLog(), "");
}

TEST_P(MissionDataTest, NeuronNamesAreUniqueAcrossTables)
{
    StartGame();
    // Look-ups by name take the first neuron of that name, so a second one is never reached.
    // Voters, ministers, grudges and random neurons are not named by the tables; every group's
    // complacency shares one name by design.
    std::map<std::string, int> count;
    for (const SIM_Neuron* neuron : SIM_Neuron::All)
    {
        const int type = neuron->Type;
        if (type == NEURON_VOTER || type == NEURON_VOTER_INCOME || type == NEURON_MINISTER ||
            type == NEURON_GRUDGE || type == NEURON_RANDOM || neuron->Name.empty() ||
            neuron->Name == "_complacency_")
            continue;
        ++count[neuron->Name];
    }
    for (const auto& [name, n] : count)
        EXPECT_EQ(n, 1) << name;
}

TEST_P(MissionDataTest, TheMissionFileAndItsNamesFileAreComplete)
{
    EXPECT_FALSE(Mission->name.empty());
    EXPECT_EQ(Mission->name.find(','), std::string::npos) << "a comma splits the compass records";
    for (const std::string* text :
         {&Mission->guiname, &Mission->description, &Mission->details_image, &Mission->flag,
          &Mission->jobtitle, &Mission->currency, &Mission->names_file})
        EXPECT_FALSE(text->empty());
    EXPECT_TRUE(Mission->term_length == 12 || Mission->term_length == 16 || Mission->term_length == 20)
        << Mission->term_length;
    EXPECT_TRUE(Mission->max_terms == -1 || (Mission->max_terms >= 2 && Mission->max_terms <= 5))
        << Mission->max_terms;
    EXPECT_GT(Mission->population, 0.0f);
    EXPECT_GT(Mission->max_gdp, Mission->min_gdp);
    EXPECT_GT(Mission->max_income, Mission->min_income);
    EXPECT_GE(Mission->economic_cycle_start, 0.0f);
    EXPECT_LE(Mission->economic_cycle_start, 1.0f);
    EXPECT_FALSE(Mission->stats.empty());
    // Without the key every cost and income of the mission would silently be scaled by it.
    IniLoader config;
    ASSERT_TRUE(config.LoadSection("config", Mission->path));
    EXPECT_TRUE(config.HasValue("wealth_mod"));
    EXPECT_GT(Mission->wealth_mod, 0.0f);

    // The loader takes the folder's first ".txt" as the mission, so it must be the only one.
    int texts = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(Mission->path).parent_path()))
        texts += entry.path().extension() == ".txt";
    EXPECT_EQ(texts, 1);

    SIM_GetMissions()->SetCurrent(Mission);
    SIM_Names* names = SIM_GetNames();
    names->Initialise();
    EXPECT_GE(names->MaleNames.size(), kMinForenames);
    EXPECT_GE(names->FemaleNames.size(), kMinForenames);
    EXPECT_GE(names->Surnames.size(), kMinSurnames);
}

// A saved-game key line is read back into a 1024-byte buffer: the voter-group name table, a
// voter's group links and a change record's targets grow with the data.
TEST_P(MissionDataTest, ASavedGameKeepsEveryLineWithinTheReader)
{
    StartGame();
    SIM_GetGameplay()->MultithreadNextTurn();
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("lines"));
    const std::string saved = qvtest::ReadFile(APP_GetEnvironment()->SaveGameFolder + "/lines.xml");
    ASSERT_FALSE(saved.empty());
    size_t longest = 0;
    std::string longestLine;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > longest)
        {
            longest = line.size();
            longestLine = line;
        }
    EXPECT_LE(longest, kSaveLineMax) << longestLine.substr(0, 200);
    EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionDataTest, ::testing::ValuesIn(MissionFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(BaseDataTest, ThereAreMissions)
{
    EXPECT_FALSE(MissionFolders().empty());
    EXPECT_EQ(SIM_GetMissions()->Missions.size(), MissionFolders().size());
}

// The texts the code looks up: keys given to the table directly, sections read for random and
// graded texts, and the keys the code reaches through tables of its own.
TEST_F(BaseDataTest, EveryTextTheCodeLooksUpIsInTheTable)
{
    const std::string sources = AllSources();
    // Keys given to the table, and those handed to the toolkit's translating titles, tooltips
    // and labels.
    std::set<std::string> keys = Captures(
        sources,
        R"re((?:GetString|GetTokenisedString|SetTitle|SetTooltip|GUI_ButtonText|GUI_IconTextButton|GUI_CheckButton)\(\s*"([^"]+)")re");
    for (const char* key :
         {"CR_AAA", "CR_AA", "CR_A", "CR_BBB", "CR_BB", "CR_B", "CR_CCC", "CR_CC", "CR_C", "GLOBALSOCIALISM",
          "GLOBALLIBERALISM", "GLOBALECONOMY", "MINISTER_RESIGNS_DESCRIPTION", "MINISTER_RESIGNS_HAPPY",
          "MINISTER_RESIGNS_GRUDGE_NAME", "MINISTER_FIRED_GRUDGE_NAME", "REPORT_ELECTION_PARTYS_SIMILAR",
          "REPORT_ELECTION_PLAYER_BIGGERPARTY", "REPORT_ELECTION_OPP_BIGGERPARTY",
          // The volume sliders' labels and the tooltips their labels name (key + "_TT").
          "OPTIONS_SFX", "OPTIONS_SFX_TT", "OPTIONS_MUSIC", "OPTIONS_MUSIC_TT", "OPTIONS_MASTERVOLUME",
          "OPTIONS_MASTERVOLUME_TT"})
        keys.insert(key);
    ASSERT_GT(keys.size(), 10u);
    for (const std::string& key : keys)
        EXPECT_STRNE(GTranslation::GetString(key.c_str()), key.c_str()) << "missing text " << key;

    std::set<std::string> sections = Captures(sources, R"re(GetRandomString\(\s*"([^"]+)"\s*\))re");
    const std::set<std::string> graded = Captures(sources, R"re(GetValueName\([^;]*?,\s*"([^"]+)"\s*\))re");
    sections.insert(graded.begin(), graded.end());
    for (const char* section :
         {"REPORT_SUMMARY_DEFICIT", "REPORT_SUMMARY_DEFICIT_SMALL", "REPORT_SUMMARY_SURPLUS",
          "REPORT_SUMMARY_SURPLUS_SMALL", "REPORT_SUMMARY_LOWAPPROVAL", "REPORT_SUMMARY_HIGHAPPROVAL",
          "REPORT_SUMMARY_AVERAGEAPPROVAL"})
        sections.insert(section);
    for (const std::string& section : sections)
        EXPECT_FALSE(SectionKeys(section, "data/strings.ini").empty()) << "missing section " << section;
}

TEST_F(BaseDataTest, EveryPolicyGroupHasItsNameAndCabinetTitle)
{
    SIM_GetPolicyGroupManager()->Initialise();
    const std::list<SIM_PolicyGroup*>& groups = SIM_GetPolicyGroupManager()->Groups;
    EXPECT_FALSE(groups.empty());
    EXPECT_LE(groups.size(), kMaxPolicyGroups);
    for (const SIM_PolicyGroup* group : groups)
    {
        EXPECT_NE(group->GUIName, "POLICY_NAME_" + group->Name);
        EXPECT_NE(group->CabinetTitle, "GUI_CABINET_" + group->Name);
    }
    SIM_GetPolicyGroupManager()->Release();
}

// The cabinet's portraits draw from every colour list, and a new game names its two parties.
TEST_F(BaseDataTest, PortraitColoursAndPartyNamesAreFilled)
{
    SIM_PortraitManager* portraits = SIM_GetPortraitManager();
    portraits->Load();
    for (int list = 0; list < SIM_PortraitManager::NUM_COLORLISTS; ++list)
        EXPECT_FALSE(portraits->ColorLists[list].empty()) << "colour list " << list;
    const std::vector<std::string> parties = SIM_MissionSetup::ShuffledPartyNames();
    EXPECT_GE(std::set<std::string>(parties.begin(), parties.end()).size(), 2u);
    EXPECT_EQ(DataWarnings(), "");
}

// Random and graded texts are picked by the keys "0" to "n-1": a gap or a stray line (a
// comment counts as a key there) shifts or hides the texts.
TEST_F(BaseDataTest, NumberedSectionsRunFromZero)
{
    IniLoader file;
    file.LoadAllSectionNames("data/strings.ini");
    ASSERT_FALSE(file.SectionNames.empty());
    for (const std::string& section : file.SectionNames)
    {
        if (section == "strings") continue;
        const std::vector<std::string> keys = SectionKeys(section, "data/strings.ini");
        EXPECT_FALSE(keys.empty()) << section;
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i], std::to_string(i)) << section;
    }
}

// The table reads its section in one 128000-byte call that cuts what does not fit, and
// matches keys without regard to case, so two keys that differ only in case are one.
TEST_F(BaseDataTest, TheStringsSectionFitsAndItsKeysDiffer)
{
    std::vector<char> buffer(GHashTable::kBufferSize);
    const unsigned long used =
        GetPrivateProfileSection("strings", buffer.data(), buffer.size(), "data/strings.ini");
    EXPECT_GT(used, 0u);
    EXPECT_LT(used, kStringsSectionBudget);

    std::set<std::string> seen;
    for (const std::string& key : SectionKeys("strings", "data/strings.ini"))
    {
        if (key.empty() || key[0] == ';' || key[0] == '#') continue;
        EXPECT_TRUE(seen.insert(Lower(key)).second) << "key repeated, or differing only in case: " << key;
        EXPECT_STRNE(GTranslation::GetString(key.c_str()), key.c_str()) << "text not read for " << key;
    }
}

// The tuning constants every rule reads, and the bounds those rules need.
TEST_F(BaseDataTest, EveryTuningConstantIsSetWithinItsRules)
{
    SIM_SimulationConfig* config = SIM_GetSimConfig();
    for (const char* key : kTuningKeys)
        EXPECT_TRUE(config->Has(key)) << key;
    // Every key a rule asks for by name is on the list the data checker reads too.
    const std::set<std::string> listed(std::begin(kTuningKeys), std::end(kTuningKeys));
    for (const std::string& key :
         Captures(AllSources(false), R"re((?:SimConfig\(\)|config)->Get\(\s*"([^"]+)")re"))
        EXPECT_TRUE(listed.count(key)) << key << " is read by the code but missing from kTuningKeys";

    const auto value = [config](const char* key) { return config->Get(key); };
    const char* ratings[] = {"CREDIT_RATING_AAA", "CREDIT_RATING_AA", "CREDIT_RATING_A",
                             "CREDIT_RATING_BBB", "CREDIT_RATING_BB", "CREDIT_RATING_B",
                             "CREDIT_RATING_CCC", "CREDIT_RATING_CC", "CREDIT_RATING_C"};
    for (size_t i = 1; i < std::size(ratings); ++i)
        EXPECT_LT(value(ratings[i - 1]), value(ratings[i]))
            << ratings[i] << " must lie above " << ratings[i - 1];
    // Divisors and scales.
    for (const char* key : {"GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS", "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT",
                            "DEBT_TO_GDP_MAX", "INTEREST_RATE_MAX"})
        EXPECT_GT(value(key), 0.0f) << key;
    EXPECT_GT(value("INTEREST_RATE_MAX"), value("INTEREST_RATE_MIN"));
    // A grudge below 0.01 in size is removed at once, so a smaller boost would never last.
    EXPECT_GE(std::fabs(value("MINISTER_VOTER_BOOST")), 0.01f);
    // These are counted in hundredths; a third decimal would be lost.
    for (const char* key : {"MAXIMUM_CYNICISM_EFFECT", "MINISTER_SYMPATHY_INPUT"})
    {
        const float hundredths = value(key) * 100.0f;
        EXPECT_NEAR(hundredths, std::round(hundredths), 1e-3f) << key;
    }
}
} // namespace
