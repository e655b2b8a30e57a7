// Damaged and hostile copies of a real save of our data, as a player who edits a save or a mod
// that renamed something makes them: each is refused with one clear message, the running game and
// the file unchanged, or loaded with at most one box per kind of problem (values out of their
// domain falling back inside) and a game that then plays, autosaves and reloads clean.
#include "APP_Environment.h"
#include "GUtils.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "SIM_Changelog.h"
#include "SIM_Gameplay.h"
#include "SIM_GlobalEconomy.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_VoterManager.h"
#include "app_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <list>
#include <ostream>
#include <string>

namespace
{
constexpr const char* kMission = "Sarento";

class DamagedSaveTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ok);
        SimTest::SetUp();
        EnsureDirectoryExists(APP_GetEnvironment()->SaveGameFolder.c_str());
        ClearMods();
        SIM_SaveGame::PClock = [] { return static_cast<std::time_t>(1425546420); };
        APP_GetOptions()->Set("OPTIONS_RANDOMSTART", 0.0f);
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        ASSERT_NE(PickMission(kMission), nullptr);
        SIM_MissionOptions* options = SIM_GetMissionOptions();
        options->PlayerPartyName = "Forward Party";
        options->OppositionPartyName = "Heritage Party";
    }
    void TearDown() override
    {
        SimTest::TearDown();
        SIM_SaveGame::PClock = nullptr;
        SIM_GetGameplay()->CurrentTurn = 0;
        SIM_GetMissions()->PCurrent = nullptr;
    }

    static std::string SavePath(const std::string& name)
    {
        return APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml";
    }
    static std::string Save(const std::string& name)
    {
        EXPECT_TRUE(SIM_GetSaveGame()->SaveGame(name));
        return qvtest::ReadFile(SavePath(name));
    }
    static bool Load(const std::string& name)
    {
        SIM_GetLoadGame()->Name = name;
        return SIM_GetLoadGame()->ProcessGameLoad();
    }
    static void NewGame() { SIM_GetGameplay()->MultithreadNewGame(); }
    static void NextTurns(int turns)
    {
        for (int i = 0; i < turns; ++i)
            SIM_GetGameplay()->MultithreadNextTurn();
    }

    std::size_t LogLines()
    {
        const std::string log = ErrorLog();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
    }

    qvtest::InFolder Folder{QV_SOURCE_DIR};
};

// Every neuron's value is a number, and the turn counter can go on counting.
bool PlaysClean()
{
    for (const SIM_Neuron* neuron : SIM_GetSimulation()->AllNeurons)
        if (!std::isfinite(neuron->Value)) return false;
    return SIM_GetGameplay()->CurrentTurn >= 0 && SIM_GetGameplay()->CurrentTurn < 1000;
}

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
// The text without the group from `from` up to and including `to`, or with it emptied when
// `inside` is set (the tags kept).
std::string Without(std::string text, const std::string& from, const std::string& to, bool inside = false)
{
    const std::size_t start = text.find(from) + (inside ? from.size() : 0);
    const std::size_t end = text.find(to, start) + (inside ? 0 : to.size());
    return text.erase(start, end - start);
}
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
// `what` replaced at its first place after `anchor`.
std::string ReplaceAfter(std::string text, const std::string& anchor, const std::string& what,
                         const std::string& with)
{
    const std::size_t at = text.find(what, text.find(anchor));
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}
// The first voter's first organisation and first group taken twice.
std::string DuplicatedMemberships(const std::string& good)
{
    std::string text = good;
    const std::size_t org = text.find("<org>\n");
    text.insert(org, text.substr(org, text.find("</org>\n", org) + 7 - org));
    const std::size_t groups = text.find("<groups>", org) + 8;
    return text.insert(groups, text.substr(groups, text.find(',', groups) + 1 - groups));
}
std::string CopiedGrudge(std::string text)
{
    const std::size_t from = text.find("<grudge>");
    const std::string grudge = text.substr(from, text.find("</grudge>\n", from) + 10 - from);
    std::string copies;
    for (int i = 0; i < 2000; ++i)
        copies += grudge;
    return text.insert(from, copies);
}

// The first key line of `key` after `anchor` with the value.
std::string SetValue(std::string text, const std::string& anchor, const std::string& key,
                     const std::string& value)
{
    const std::string open = "<" + key + ">";
    const std::size_t start = text.find(open, text.find(anchor));
    const std::size_t end = text.find("</" + key + ">", start);
    EXPECT_NE(end, std::string::npos) << key;
    if (end != std::string::npos) text.replace(start + open.size(), end - start - open.size(), value);
    return text;
}
// The first voter also naming 200,000 group numbers that the name table does not hold.
std::string UnknownGroupNumbers(const std::string& good)
{
    std::string unknown;
    for (int i = 0; i < 200000; ++i)
        unknown += std::to_string(100000 + i) + " = 0.5,";
    std::string text = good;
    return text.insert(text.find("</groups>", text.find("<voters>")), unknown);
}
// The first record of the inertial effects' histories once more than the game has effects.
std::string EffectRecordsBeyondTheEffects(const std::string& good)
{
    const std::size_t from = good.find("<effect>\n", good.find("<effecthistories>"));
    const std::string record = good.substr(from, good.find("</effect>\n", from) + 10 - from);
    std::string copies;
    for (std::size_t i = 0; i <= SIM_GetSimulation()->AllEffects.size(); ++i)
        copies += record;
    std::string text = good;
    return text.insert(from, copies);
}
constexpr int kEmptyRecords = 2000;
// Change records of 1,000 empty targets each.
std::string EmptyChangeTargets(const std::string& good)
{
    const std::string record =
        "<ev>\n<data>1,0,IncomeTax</data>\n<targets>" + std::string(1000, ',') + "</targets>\n</ev>\n";
    std::string records;
    for (int i = 0; i < kEmptyRecords; ++i)
        records += record;
    return Replace(good, "<changelog>\n", "<changelog>\n" + records);
}
bool HoldsNoEmptyTarget()
{
    int records = 0;
    for (const SIM_ChangeEvent& record : SIM_GetChangelog()->Events)
    {
        records += record.name == "IncomeTax" && record.turn == 1 ? 1 : 0;
        for (const std::string& target : record.targets)
            if (target.empty()) return false;
    }
    return records >= kEmptyRecords;
}
// Every value inherited from the start lies in its statistic's range; one refused reads as its
// statistic's value now.
bool InheritedInTheirRanges()
{
    const std::list<SIM_GameState::InheritedValue>& values = SIM_GetGameplay()->InheritedValues;
    if (values.empty()) return false;
    for (const SIM_GameState::InheritedValue& inherited : values)
    {
        const SIM_SimValue* value = SIM_GetSimValueManager()->GetSimValue(inherited.name);
        if (!value || inherited.value < value->Min || inherited.value > value->Max) return false;
    }
    const SIM_SimValue* first = SIM_GetSimValueManager()->GetSimValue(values.front().name);
    return values.front().value == first->Value;
}

struct DamageCase
{
    const char* Name;
    std::string (*Damage)(const std::string& good);
    bool Loads;    // false: refused, the running game left as it was
    int MostBoxes; // a refused file shows exactly one
    // When set, exactly one box holds this text: the one report of that kind.
    const char* Report = nullptr;
    // When set, the file is made this large (sparse, so the test writes no more than the save).
    std::uintmax_t GrowTo = 0;
    // When set, true when what the load holds is as it should be.
    bool (*Holds)() = nullptr;
};
constexpr std::uintmax_t kTwoGiB = 2ULL << 30;
const std::string kLongName(4 << 20, 'x');
const DamageCase kCases[] = {
    {"RenamedGroup",
     [](const std::string& g) { return Replace(g, "<hashes>_All_,0,Poor,", "<hashes>_All_,0,Poorest,"); },
     true, 1},
    {"RenamedParty",
     [](const std::string& g) { return Replace(g, "<guiname>Heritage Party<", "<guiname>Heritage League<"); },
     true, 1},
    {"EmptiedNameTable", [](const std::string& g) { return Without(g, "<hashes>", "</hashes>", true); }, true,
     1},
    {"TrailingBlankInTheMissionName",
     [](const std::string& g) { return Replace(g, "<name>Sarento</name>", "<name>Sarento </name>"); }, true,
     0},
    {"NanInANumber", [](const std::string& g) { return Replace(g, "<years>", "<years>nan"); }, true, 1},
    {"ChangeType999",
     [](const std::string& g)
     {
         return Replace(g, "<changelog>\n",
                        "<changelog>\n<ev>\n<data>1,999,IncomeTax</data>\n<targets></targets>\n</ev>\n");
     },
     true, 1},
    {"EmptiedPortrait", [](const std::string& g) { return Without(g, "<portrait>", "</portrait>", true); },
     true, 1},
    {"GrudgeCopied2000Times", [](const std::string& g) { return CopiedGrudge(g); }, true, 1},
    {"TurnCounter2147483647",
     [](const std::string& g) { return Replace(g, "<currentturn>2<", "<currentturn>2147483647<"); }, true, 1},
    {"ElectionSectionDeleted", [](const std::string& g) { return Without(g, "<election>", "</election>\n"); },
     false, 1},
    {"CutAt10Percent", [](const std::string& g) { return g.substr(0, g.size() / 10); }, false, 1},
    {"CutAt90Percent", [](const std::string& g) { return g.substr(0, g.size() * 9 / 10); }, false, 1},
    // Hostile files: a value the game would write again at every save, or play on with.
    {"PartyNameOf4MB",
     [](const std::string& g)
     { return Replace(g, "<guiname>Heritage Party<", "<guiname>Heritage Party" + kLongName + "<"); },
     true, 2, "text too long: guiname = Heritage Party"},
    {"OptionCountOf8Digits",
     [](const std::string& g) { return Replace(g, "<num_options>", "<num_options>99999999"); }, true, 1,
     "number out of range: num_options = 99999999"},
    {"DuplicateMemberships", DuplicatedMemberships, true, 1, "duplicate membership"},
    {"TooLarge2GiB", [](const std::string& g) { return g; }, false, 1, "too large", kTwoGiB},
    {"MilitancyOfEveryVoter9", [](const std::string& g) { return ReplaceAll(g, "<milit>", "<milit>9"); },
     true, 1, "number out of range: milit = 9"},
    {"RadicalismNan", [](const std::string& g) { return Replace(g, "<radical>", "<radical>nan"); }, true, 1,
     "number not finite: radical = nan"},
    {"SympathyMinus2", [](const std::string& g) { return Replace(g, "<oppsymp>", "<oppsymp>-2"); }, true, 1,
     "number out of range: oppsymp = -2"},
    {"SympathyInf", [](const std::string& g) { return Replace(g, "<playsymp>", "<playsymp>inf"); }, true, 1,
     "number not finite: playsymp = inf"},
    {"GrudgeDecay7", [](const std::string& g) { return ReplaceAfter(g, "<grudges>", "<decay>", "<decay>7"); },
     true, 1, "number out of range: decay = 7"},
    {"GrudgeValueMinusInf",
     [](const std::string& g) { return ReplaceAfter(g, "<grudges>", "<value>", "<value>-inf"); }, true, 1,
     "number not finite: value = -inf"},
    {"GrudgeValue3", [](const std::string& g) { return ReplaceAfter(g, "<grudges>", "<value>", "<value>3"); },
     true, 1, "number out of range: value = 3"},
    // A balance below nothing: spending would only drive it further down.
    {"CapitalPointsNegative", [](const std::string& g) { return Replace(g, "<points>", "<points>-"); }, true,
     1, "number out of range: points = -"},
    // A balance above the most a cabinet holds, just over it and at the most an integer of a save
    // may read: the number is read, the range refuses it.
    {"CapitalPoints1000001",
     [](const std::string& g) { return SetValue(g, "<politicalcapital>", "points", "1000001"); }, true, 1,
     "number out of range: points = 1000001"},
    {"CapitalPoints1000000000",
     [](const std::string& g) { return SetValue(g, "<politicalcapital>", "points", "1000000000"); }, true, 1,
     "number out of range: points = 1000000000"},
    // Lists that would cost more than the file: each fault is counted in one box, and nothing of
    // it is held or written again.
    {"UnknownGroupNumbers200000", UnknownGroupNumbers, true, 1,
     "Save hash not found: 100000 (200000 in all)"},
    {"EmptyGroupItems",
     [](const std::string& g) { return ReplaceAfter(g, "<voters>", "<groups>", "<groups>,,,"); }, true, 1,
     "empty list item: groups (3 in all)"},
    {"EmptyChangeTargets", EmptyChangeTargets, true, 1, "empty list item: targets (2000000 in all)", 0,
     HoldsNoEmptyTarget},
    {"EmptyNamesInTheNameTable",
     [](const std::string& g) { return Replace(g, "<hashes>", "<hashes>,0,,1,"); }, true, 1,
     "empty list item: hashes (2 in all)"},
    // Each record names an effect once more: one box for them, and one for the records beyond.
    {"EffectRecordsBeyondTheEffects", EffectRecordsBeyondTheEffects, true, 2,
     "more effect records than the game has effects"},
    {"InheritedValueMinus3e38",
     [](const std::string& g) { return SetValue(g, "<inherited>", "val", "-3e38"); }, true, 1,
     "number out of range: val = -3e38", 0, InheritedInTheirRanges},
    {"InheritedValueOfNoStatistic",
     [](const std::string& g) { return SetValue(g, "<inherited>", "name", "NoSuchStatistic"); }, true, 1,
     "unknown statistic: NoSuchStatistic"},
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DamagedCopy : public DamagedSaveTest, public testing::WithParamInterface<DamageCase>
{
};

// Each case is a test of its own: a real game of two turns takes a while to play.
TEST_P(DamagedCopy, IsRefusedWithOneMessageOrLoadedWithOneBoxPerKindAndPlaysClean)
{
    const DamageCase& c = GetParam();
    NewGame();
    NextTurns(2);
    const std::string good = Save("good");
    qvtest::WriteFile(SavePath("damaged"), c.Damage(good));
    if (c.GrowTo) std::filesystem::resize_file(SavePath("damaged"), c.GrowTo);
    const std::uintmax_t size = std::filesystem::file_size(SavePath("damaged"));
    // A file the reader takes is loaded as from the main menu of a program just started, which
    // has set no world economy up (the game played before would lend the load its own); a refused
    // one must leave the running game as it was.
    if (c.Loads) *SIM_GetGlobalEconomy() = SIM_GlobalEconomy();
    const std::size_t boxes = Boxes.Boxes.size();
    const std::size_t logLines = LogLines();
    ASSERT_EQ(Load("damaged"), c.Loads);
    // However often a fault repeats, the log keeps a few of each kind.
    EXPECT_LT(LogLines(), logLines + 200);
    // The file is the player's: a load never changes or removes it.
    EXPECT_EQ(std::filesystem::file_size(SavePath("damaged")), size);
    if (c.Holds)
    {
        EXPECT_TRUE(c.Holds());
    }
    if (c.Report)
    {
        int reports = 0;
        for (std::size_t i = boxes; i < Boxes.Boxes.size(); ++i)
            reports += Boxes.Boxes[i].Text.find(c.Report) != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, 1) << c.Report;
    }
    if (!c.Loads)
    {
        ASSERT_EQ(Boxes.Boxes.size(), boxes + 1);
        EXPECT_NE(Boxes.Boxes.back().Text.find("damaged"), std::string::npos) << Boxes.Boxes.back().Text;
        EXPECT_EQ(Save("after"), good);
        return;
    }
    EXPECT_LE(Boxes.Boxes.size(), boxes + c.MostBoxes);
    for (std::size_t i = boxes; i < Boxes.Boxes.size(); ++i)
        EXPECT_NE(Boxes.Boxes[i].Text.find("The saved game [damaged]"), std::string::npos);
    // A file without damage loads back to the same game.
    if (c.MostBoxes == 0)
    {
        EXPECT_EQ(Save("again"), good);
    }
    // The game then plays three turns, each saved as "autosave" and read back, without a report:
    // what the load refused left values that the game writes and reads back clean.
    const std::size_t loaded = Boxes.Boxes.size();
    const std::size_t logged = ErrorLog().size();
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    for (int turn = 1; turn <= 3; ++turn)
    {
        SCOPED_TRACE(turn);
        NextTurns(1);
        EXPECT_TRUE(PlaysClean());
    }
    EXPECT_TRUE(std::filesystem::exists(SavePath("autosave")));
    // What the load cut stays cut: the game writes no more than a save of its own.
    EXPECT_LT(std::filesystem::file_size(SavePath("autosave")), 2 * good.size());
    EXPECT_EQ(Boxes.Boxes.size(), loaded);
    EXPECT_EQ(ErrorLog().size(), logged) << ErrorLog().substr(logged, 2000);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedCopy, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamageCase>& info)
                         { return std::string(info.param.Name); });
} // namespace
