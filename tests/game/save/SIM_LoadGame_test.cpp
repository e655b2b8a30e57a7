// The saved-game reader: the forward scan, values, texts past their bound, the peek, missing tags,
// reports of a fault met many times, the change log's bound on its targets, old German names,
// histories, unreadable files, the date of a save and the load job's refusals.
#include "SIM_LoadGame.h"

#include "APP_Environment.h"
#include "GUtils.h"
#include "QVRecordingNotices.h"
#include "QVSimFixture.h"
#include "SIM_Changelog.h"
#include "SIM_Neuron.h"
#include "SIM_ThreadManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each test writes a small save text to a file, has the one shared reader scan it, then checks the
// values read, the lines in the error log and the boxes shown. The reader outlives a test, so
// Value, Name, BInLoad and counted problems carry over unless a test resets them; tests that set
// BInLoad clear it again.
class LoadGameTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        EnsureDirectoryExists(APP_GetEnvironment()->SaveGameFolder.c_str());
    }
    // The reader holding `text` as the file "t".
    SIM_LoadGame* Open(const std::string& text)
    {
        qvtest::WriteFile(APP_GetEnvironment()->SaveGameFolder + "/t.xml", text);
        SIM_LoadGame* reader = SIM_GetLoadGame();
        // Faults are counted per kind across reads, so any left from an earlier text would add to
        // the totals this test expects, such as "(4 in all)".
        reader->ClearProblems();
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(reader->OpenSavedFile("t"));
        return reader;
    }
    // Counts lines, not occurrences, and matches any part of a line: a short key such as "y" would
    // also match a report on a longer key beginning with "y".
    int LoggedLines(const std::string& text)
    {
        std::istringstream log(ErrorLog());
        int count = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(LoadGameTest, AValueRunsToTheNextTagAndKeepsItsBlanksAndLineFeeds)
{
    struct Case
    {
        const char* File;
        const char* Var;    // what LoadVar gives
        const char* String; // what LoadString gives
    };
    // LoadVar keeps the value whole; LoadString drops blanks and line ends at the end but keeps
    // those at the start. Unescaping is a single pass that knows only "&lt;" and "&amp;":
    // "&amp;lt;" becomes "&lt;" and is not turned into "<" in a second step, and "&gt;" stays as
    // it is.
    const Case cases[] = {
        {"<k>plain</k>", "plain", "plain"},
        {"<k>  leading and trailing  </k>", "  leading and trailing  ", "  leading and trailing"},
        {"<k>one\ntwo\r\n</k>", "one\ntwo\r\n", "one\ntwo"},
        {"<k></k>", "", ""},
        {"<k>a &lt;b&gt; &amp;lt; R&D &amp; co</k>", "a <b&gt; &lt; R&D & co", "a <b&gt; &lt; R&D & co"},
        {"<k>cut <here</k>", "cut ", "cut"},                  // an unescaped "<" ends the value
        {"<other>1</other>\n<k>later</k>", "later", "later"}, // lines not asked for are passed over
        {"<k>runs to the end", "runs to the end", "runs to the end"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.File);
        SIM_LoadGame* reader = Open(c.File);
        reader->LoadVar("k");
        EXPECT_EQ(reader->Value, c.Var);
        // The scan only moves forward and LoadVar has already passed the key, so without this
        // rewind LoadString would not find it.
        reader->File.Position = 0;
        std::string text;
        reader->LoadString(&text, "k");
        EXPECT_EQ(text, c.String);
    }
}

TEST_F(LoadGameTest, NumbersConvertLikeTheCLibraryAndAMissingKeyReadsAsZero)
{
    SIM_LoadGame* reader = Open("<i>42</i><f>-1.25000000</f><w>words</w>");
    // The start values differ from every expected result, so a read that wrote nothing would show.
    // The reads follow the order of the keys in the file, as a forward scan needs.
    int i = -1;
    float f = -1.0f;
    int w = -1;
    reader->LoadInt(&i, "i");
    reader->LoadFloat(&f, "f");
    reader->LoadInt(&w, "w");
    EXPECT_EQ(i, 42);
    EXPECT_FLOAT_EQ(f, -1.25f);
    EXPECT_EQ(w, 0);
    // A missing key overwrites the variable with 0, unlike a number that does not fit, which
    // leaves it alone. Callers that need another default must set it after the read.
    int missing = -1;
    reader->LoadInt(&missing, "gone");
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(LoggedLines("missing tag: gone"), 1);
}

TEST_F(LoadGameTest, ANumberThatDoesNotFitIsReportedAndLeavesTheValueAsItWas)
{
    struct Case
    {
        const char* Text;
        bool IntFits;
        int Int;
        bool FloatFits;
        float Float;
    };
    // The same text can pass one parser and fail the other. "1e39" is 1 as an integer, because the
    // conversion stops at the "e", but too large for a float. "2147483647" would fit an int and is
    // still refused, so the reader's own limit is lower; 1000000000 passes.
    const Case cases[] = {
        {"42", true, 42, true, 42.0f},
        {"-7.5", true, -7, true, -7.5f},
        {"  12 ", true, 12, true, 12.0f},
        {"words", true, 0, true, 0.0f}, // no digits read as 0, as the C library reads them
        {"nan", true, 0, false, 0.0f},
        {"inf", true, 0, false, 0.0f},
        {"1e39", true, 1, false, 0.0f}, // beyond the float range
        {"2147483647", false, 0, true, 2147483647.0f},
        {"-99999999999", false, 0, true, -99999999999.0f},
        {"1000000000", true, 1000000000, true, 1e9f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // No case expects -3, so finding it afterwards proves that a refused number did not touch
        // the variable.
        int i = -3;
        float f = -3.0f;
        EXPECT_EQ(SIM_LoadGame::ParseInt(c.Text, &i), c.IntFits);
        EXPECT_EQ(i, c.IntFits ? c.Int : -3);
        EXPECT_EQ(SIM_LoadGame::ParseFloat(c.Text, &f), c.FloatFits);
        EXPECT_FLOAT_EQ(f, c.FloatFits ? c.Float : -3.0f);
    }
    // With bounds given, here 0 to 10, a number outside them is refused like one that does not
    // fit: 11 is not clamped to 10, and the 5 stays.
    int small = 5;
    EXPECT_FALSE(SIM_LoadGame::ParseInt("11", &small, 0, 10));
    EXPECT_EQ(small, 5);

    // Through the reader: the value is kept and the key named in the report.
    SIM_LoadGame* reader = Open("<turn>2147483647</turn><years>nan</years><h>1.5,nan,2.5,</h>");
    int turn = 9;
    float years = 7.0f;
    reader->LoadInt(&turn, "turn");
    reader->LoadFloat(&years, "years");
    SIM_Neuron neuron;
    // The refused middle entry of "1.5,nan,2.5," must keep its place in the list: slot 1 holds on
    // to this 0.25 and 2.5 still lands in slot 2 instead of moving up.
    neuron.History[1] = 0.25f;
    reader->LoadHistory(&neuron, "h");
    EXPECT_EQ(turn, 9);
    EXPECT_FLOAT_EQ(years, 7.0f);
    EXPECT_FLOAT_EQ(neuron.History[0], 1.5f);
    EXPECT_FLOAT_EQ(neuron.History[1], 0.25f);
    EXPECT_FLOAT_EQ(neuron.History[2], 2.5f);
    EXPECT_EQ(LoggedLines("number out of range: turn = 2147483647"), 1);
    EXPECT_EQ(LoggedLines("number not finite: years = nan"), 1);
}

TEST_F(LoadGameTest, ATextLongerThanItsBoundIsCutOnceUnescapedAndTheReadGoesOnAfterIt)
{
    // The bound counts characters after unescaping. Seven "&lt;" take 28 characters in the file
    // and become seven "<", of which five are kept; cutting the raw text at five would have split
    // an escape.
    const std::string endless(100000, 'x');
    SIM_LoadGame* reader =
        Open("<k>abcdefgh</k><e>&lt;&lt;&lt;&lt;&lt;&lt;&lt;</e><k>" + endless + "</k><n>3</n>");
    std::string text;
    reader->LoadString(&text, "k", 5);
    EXPECT_EQ(text, "abcde");
    reader->LoadString(&text, "e", 5);
    EXPECT_EQ(text, "<<<<<");
    reader->LoadString(&text, "k", 5);
    EXPECT_EQ(text, "xxxxx");
    // Reading 3 here shows that the scan went past the whole 100,000 characters and did not stop
    // where the text was cut.
    int n = 0;
    reader->LoadInt(&n, "n");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(LoggedLines("text too long: k = abcde"), 1);
    EXPECT_EQ(LoggedLines("text too long: e = <<<<<"), 1);
    EXPECT_EQ(LoggedLines("text too long: k = xxxxx"), 1);
}

TEST_F(LoadGameTest, AFaultMetThousandsOfTimesInALoadLogsAFewAndShowsOneBoxCountingThemAll)
{
    SIM_LoadGame* reader = Open("<k>1</k>");
    reader->Name = "t";
    // While BInLoad is set, problems are only collected; the box waits for ShowProblems, which is
    // why none may exist before that call.
    reader->BInLoad = true;
    for (int i = 0; i < 5000; ++i)
        reader->Problem("number out of range", "milit = 9");
    reader->BInLoad = false;
    EXPECT_LE(LoggedLines("number out of range: milit = 9"), 20);
    EXPECT_TRUE(Boxes.Boxes.empty());
    reader->ShowProblems();
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_NE(Boxes.Boxes[0].Text.find("number out of range: milit = 9 (5000 in all)"), std::string::npos)
        << Boxes.Boxes[0].Text;
}

TEST_F(LoadGameTest, TheChangeLogHoldsNoEmptyTargetAndNoMoreTargetsInAllThanItsBound)
{
    using SIM_SaveLimits::kMostChangeTargets;
    using SIM_SaveLimits::kMostChangeTargetsInAll;
    // Names repeat after ten, so this also shows that equal targets within a record each count
    // towards the bounds.
    std::string targets;
    for (int i = 0; i < kMostChangeTargets; ++i)
        targets += "T" + std::to_string(i % 10) + ",";
    const std::string full = "<ev>\n<data>2,0,TaxCut</data>\n<targets>" + targets + "</targets>\n</ev>\n";
    // Two targets among four empty ones, then full records one past the bound of the whole log.
    std::string text = "<changelog>\n<ev>\n<data>1,0,Empty</data>\n<targets>,,A,, ,B,</targets>\n</ev>\n";
    // The first record takes two places, so the full records cannot all fit. The last but one gets
    // the remaining kMostChangeTargets - 2 and the last gets none. These two records are the "(2
    // in all)" of the second box.
    const int records = kMostChangeTargetsInAll / kMostChangeTargets + 1;
    for (int i = 0; i < records; ++i)
        text += full;
    SIM_LoadGame* reader = Open(text + "</changelog>\n");
    reader->Name = "t";
    reader->BInLoad = true;
    reader->LoadChangelog();
    reader->BInLoad = false;

    const std::vector<SIM_ChangeEvent>& events = SIM_GetChangelog()->Events;
    ASSERT_EQ(events.size(), static_cast<std::size_t>(records + 1)); // every record is kept
    // In ",,A,, ,B," the three empty items and the single blank make the four reported; the comma
    // at the end closes B and adds no item.
    EXPECT_EQ(events[0].targets, (std::vector<std::string>{"A", "B"}));
    std::size_t held = 0;
    for (const SIM_ChangeEvent& event : events)
        held += event.targets.size();
    EXPECT_EQ(held, static_cast<std::size_t>(kMostChangeTargetsInAll));
    EXPECT_EQ(events[records - 1].targets.size(), static_cast<std::size_t>(kMostChangeTargets - 2));
    EXPECT_TRUE(events[records].targets.empty());
    reader->ShowProblems();
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    EXPECT_NE(Boxes.Boxes[0].Text.find("empty list item: targets (4 in all)"), std::string::npos)
        << Boxes.Boxes[0].Text;
    EXPECT_NE(Boxes.Boxes[1].Text.find("more change targets than a game holds: 1000000 (2 in all)"),
              std::string::npos)
        << Boxes.Boxes[1].Text;
}

TEST_F(LoadGameTest, ANameNotFoundIsNotLookedUpAgainWhileTheLoadHasRoomToRememberIt)
{
    SIM_LoadGame* reader = Open("<k>1</k>");
    reader->BInLoad = true;
    int lookups = 0;
    const auto lookUp = [&](int name)
    {
        return reader->Lookup("unknown policy", "P" + std::to_string(name),
                              [&]
                              {
                                  // Only calls of this lambda count as lookups, so a name answered
                                  // from memory leaves the counter unchanged. The cast gives the
                                  // lambda a pointer return type, which a bare nullptr would not.
                                  ++lookups;
                                  return static_cast<int*>(nullptr);
                              });
    };
    // The loop asks for 1,000 names more than there is room for. Names 0 to remembered - 1 are
    // kept, so name `remembered` is the first that must be looked up every time.
    const int remembered = static_cast<int>(SIM_SaveLimits::kMostRememberedMisses);
    for (int name = 0; name < remembered + 1000; ++name)
        EXPECT_EQ(lookUp(name), nullptr);
    EXPECT_EQ(reader->Missing.size(), SIM_SaveLimits::kMostRememberedMisses);
    lookups = 0;
    lookUp(0);
    lookUp(remembered - 1);
    EXPECT_EQ(lookups, 0);
    lookUp(remembered); // past the room: looked up again, and still not remembered
    lookUp(remembered);
    EXPECT_EQ(lookups, 2);
    reader->BInLoad = false;
    // The shared reader would otherwise carry these counted misses into a later test that uses it
    // without Open.
    reader->ClearProblems();
}

TEST_F(LoadGameTest, AMissingSectionLeavesEveryLaterReadEmptyWithOneBoxAndEveryTagLogged)
{
    SIM_LoadGame* reader = Open("<a>\n<x>1</x>\n</a>\n<b>\n<y>2</y>\n");
    // A search that fails has read to the end of the file, so even sections that do exist are out
    // of reach afterwards. Optional sections should therefore be peeked at with CheckNextTag, not
    // sought.
    EXPECT_FALSE(reader->Seek("nothere", false));
    EXPECT_TRUE(reader->File.AtEnd());
    int y = -1;
    reader->LoadInt(&y, "y"); // was there, but the scan has passed it
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(reader->Seek("b", true)); // quiet: nothing reported
    EXPECT_FALSE(reader->CheckNextTag("y"));

    EXPECT_EQ(LoggedLines("missing tag: nothere"), 1);
    EXPECT_EQ(LoggedLines("missing tag: y"), 1);
    EXPECT_EQ(LoggedLines("missing tag: b"), 0);
    // Outside a load the first missing tag shows its box at once; the second, for "y", only
    // reaches the log.
    EXPECT_EQ(Boxes.Boxes.size(), 1u);
}

TEST_F(LoadGameTest, TheReadsOfAMissingKeyRunAheadIntoTheNextRecord)
{
    SIM_LoadGame* reader = Open("<r>\n<n>first</n>\n</r>\n<r>\n<n>second</n>\n<v>2</v>\n</r>\n");
    reader->Seek("r", false);
    reader->LoadVar("n");
    EXPECT_EQ(reader->Value, "first");
    int v = 0;
    reader->LoadInt(&v, "v"); // the first record has none: the second one's is taken
    EXPECT_EQ(v, 2);
    // Taking v from the second record moved the scan past that record's opening tag. A loop that
    // peeks for "r" ends here, so the second record is lost and its v belongs to the first.
    EXPECT_FALSE(reader->CheckNextTag("r"));
}

TEST_F(LoadGameTest, ThePeekLooksAtTheNextTagWithoutMoving)
{
    SIM_LoadGame* reader = Open("<list>\n<item>\n</item>\n</list>");
    reader->Seek("list", false);
    const int position = reader->File.Position;
    EXPECT_TRUE(reader->CheckNextTag("item"));
    EXPECT_FALSE(reader->CheckNextTag("list"));
    // A peek restores the position but not Value, so a value still needed must be copied before
    // peeking.
    EXPECT_EQ(reader->Value, "item"); // the name peeked at
    EXPECT_EQ(reader->File.Position, position);

    // LoadNextTag does move the scan; Checkpoint and Revert around it are what bring the position
    // back.
    reader->Checkpoint();
    EXPECT_TRUE(reader->LoadNextTag());
    EXPECT_EQ(reader->Value, "item");
    EXPECT_NE(reader->File.Position, position);
    reader->Revert();
    EXPECT_EQ(reader->File.Position, position);

    // Closing tags are found by name with their slash. Nothing follows this one, so the peek and
    // the next read both fail and GetChar gives 0.
    reader->Seek("/list", false);
    EXPECT_FALSE(reader->CheckNextTag("item"));
    EXPECT_FALSE(reader->LoadNextTag());
    EXPECT_EQ(reader->File.GetChar(), 0);
}

TEST_F(LoadGameTest, FixupGermanRenamesTheEightTranslatedNamesOnly)
{
    // The match is exact, down to a trailing blank, and a name already internal passes unchanged.
    // The second literal is split because "c" is a hex digit: joined, it would be read as part of
    // the escape before it.
    const std::pair<const char*, const char*> cases[] = {
        {"Religi\xCB\x86se Verurteilung", "Religious Condemnation"},
        {"_Ministerieller R\xC2\xB8"
         "cktritt",
         "_MinisterialResignation"},
        {"CCONTROVERSIALMARCH", "CONTROVERSIAL MARCH"},
        {"Tierversuche verbieten", "BanAnimalTesting"},
        {"ALKOHOlWERBUNG VERBIETEN", "BAN ALCOHOL ADVERTS"},
        {"FIRMENRETTUNGSAKTION", "BAILOUTCOMPANY"},
        {"Richter ernennen", "AppointJudge"},
        {"Botschafter ernennen", "AppointAmbassador"},
        {"Richter ernennen ", "Richter ernennen "}, // not exactly a translated name
        {"AppointJudge", "AppointJudge"},
    };
    SIM_LoadGame* reader = SIM_GetLoadGame();
    for (const auto& [saved, internal] : cases)
    {
        reader->Value = saved;
        reader->FixupGerman();
        EXPECT_EQ(reader->Value, internal) << saved;
    }
}

TEST_F(LoadGameTest, HistoriesFillFromTheNewestEntryAndKeepWhatTheListDoesNotReach)
{
    // Entry i is i + 0.5, so a slot's value tells which entry filled it.
    std::string longList;
    for (int i = 0; i < 40; ++i)
        longList += std::to_string(i) + ".5,";
    SIM_LoadGame* reader = Open("<h>0.250,0.500,</h><a>1,0,1,</a><l>" + longList + "</l>");
    SIM_Neuron neuron;
    // These marks show which slots a short list leaves alone: "0.250,0.500," fills slots 0 and 1,
    // and slot 2 must still be -7.
    for (int i = 0; i < kNeuronHistory; ++i)
    {
        neuron.History[i] = -7.0f;
        neuron.ActiveHistory[i] = true;
    }
    reader->LoadHistory(&neuron, "h");
    reader->LoadActiveHistory(&neuron, "a");
    EXPECT_FLOAT_EQ(neuron.History[0], 0.25f);
    EXPECT_FLOAT_EQ(neuron.History[1], 0.5f);
    EXPECT_FLOAT_EQ(neuron.History[2], -7.0f);
    EXPECT_TRUE(neuron.ActiveHistory[0]);
    EXPECT_FALSE(neuron.ActiveHistory[1]);
    EXPECT_TRUE(neuron.ActiveHistory[2]);
    EXPECT_TRUE(neuron.ActiveHistory[3]);

    reader->LoadHistory(&neuron, "l");
    EXPECT_FLOAT_EQ(neuron.History[32], 32.5f); // 33 taken, the rest ignored
}

TEST_F(LoadGameTest, AFileThatCannotBeHadIsReportedAndHoldsNothing)
{
    SIM_LoadGame* reader = Open("<a>1</a>");
    EXPECT_FALSE(reader->OpenSavedFile("absent"));
    EXPECT_TRUE(BoxShown("Failed to open save game"));

    qvtest::WriteFile(APP_GetEnvironment()->SaveGameFolder + "/empty.xml", "");
    // An empty file opens successfully, so a true result does not mean there is anything to read;
    // only the later searches fail.
    EXPECT_TRUE(reader->OpenSavedFile("empty"));
    EXPECT_EQ(reader->File.Length(), 0);
    EXPECT_FALSE(reader->Seek("a", true));
}

TEST_F(LoadGameTest, TheDateOfASaveIsReadFromItsHeaderOnly)
{
    qvtest::WriteFile(
        APP_GetEnvironment()->SaveGameFolder + "/dated.xml",
        "<header>\n<version>1.14</version>\n</header>\n<load_data>\n<date>5/3/2015 (DD-MM-YYYY) - "
        "9:7</date>\n</load_data>\n<mission>\n");
    qvtest::WriteFile(APP_GetEnvironment()->SaveGameFolder + "/undated.xml",
                      "<mission>\n<name>X</name>\n</mission>\n");
    SIM_LoadGame* reader = SIM_GetLoadGame();
    // The date comes back as the text in the file, with no parsing or padding: "9:7" stays "9:7".
    EXPECT_EQ(reader->LoadDateFromFile("dated"), "5/3/2015 (DD-MM-YYYY) - 9:7");
    EXPECT_EQ(reader->LoadDateFromFile("undated"), "");
    EXPECT_EQ(LoggedLines("missing tag: load_data"), 1);
    EXPECT_EQ(LoggedLines("missing tag: date"), 1);
    EXPECT_EQ(reader->LoadDateFromFile("absent"), "");
}

TEST_F(LoadGameTest, TextsComeBackAsTheyWereWritten)
{
    const char* const texts[] = {"plain",         "a<b", "<<",   "R&D",  "&lt;",      "&amp;",
                                 "&amp;lt; & <&", "&",   "x&lt", "&amp", "trailing&", ""};
    for (const char* text : texts)
    {
        // A value ends at the next "<", so an escaped text may hold none. An "&" that begins an
        // escape must be escaped too, or the text "&lt;" would come back as "<".
        const std::string escaped = SIM_SaveGame::EscapeText(text);
        EXPECT_EQ(escaped.find('<'), std::string::npos) << text;
        EXPECT_EQ(SIM_LoadGame::UnescapeText(escaped), text);
    }
    // Texts without "<" and without an "&" that reads as an escape are written unchanged.
    for (const char* text : {"plain", "R&D", "&", "x&lt", "&amp", "trailing&"})
        EXPECT_EQ(SIM_SaveGame::EscapeText(text), text);
}

TEST_F(LoadGameTest, ALoadAskedForWhileAJobRunsIsRefusedAndTouchesNothing)
{
    qvtest::WriteFile(APP_GetEnvironment()->SaveGameFolder + "/s.xml", "<mission>\n</mission>\n");
    SIM_LoadGame* reader = SIM_GetLoadGame();
    reader->Name = "remembered";
    qvtest::RecordingNotices* loading = &qvtest::Notices();
    // Starts with both callbacks null, so a refused load that still set its own would show in the
    // checks below.
    loading->PrepareLoadingScreen(nullptr, nullptr);
    qvtest::Notices().Screen = qvtest::RecordingNotices::ScreenLoadGame;

    // The flag alone plays the running job; no thread is started. It must be cleared before the
    // "vanished" load, which would otherwise be refused for the job and not for its missing file.
    SIM_GetThreadManager()->BRunning = true;
    EXPECT_FALSE(reader->LoadGame("s"));
    EXPECT_FALSE(SIM_GetSaveGame()->MultithreadSaveGame("s"));
    SIM_GetThreadManager()->BRunning = false;

    EXPECT_EQ(reader->Name, "remembered");
    EXPECT_TRUE(SIM_GetSaveGame()->Name.empty());
    EXPECT_EQ(loading->PFinishFunc, nullptr);
    EXPECT_EQ(loading->PContinueFunc, nullptr);
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenLoadGame);

    // A file gone since the screen listed it: reported, and the player stays on the screen.
    EXPECT_FALSE(reader->LoadGame("vanished"));
    EXPECT_TRUE(BoxShown("Failed to open save game"));
    EXPECT_EQ(qvtest::Notices().Screen, qvtest::RecordingNotices::ScreenLoadGame);
    EXPECT_FALSE(SIM_GetThreadManager()->IsThreadRunning());
}
} // namespace
