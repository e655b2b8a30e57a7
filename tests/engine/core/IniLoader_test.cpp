// The ini dialect of IniLoader, its look-ups, cursor and writers, and the profile functions.
#include "CSV.h"
#include "GFile.h"
#include "GProfile.h"
#include "IniLoader.h"
#include "LibColor.h"
#include "QVLogCapture.h"
#include "QVZipWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the pairs out in their stored order with repeats kept, so a comparison also checks order
// and duplicates. The strings are copies, which lets the result outlive the loader it came from;
// Load depends on that.
Entries EntriesOf(const IniLoader& ini)
{
    Entries out;
    for (const IniEntry* e : ini.Entries)
        out.emplace_back(e->key, e->value);
    return out;
}
} // namespace

class IniLoaderTest : public qvtest::LoggedTest
{
protected:
    // Loads section "config" of a file holding `text`.
    Entries Load(const std::string& text)
    {
        // Every case reuses the same file name, and the loader is a new one each time, so no
        // entries carry over between cases.
        qvtest::WriteFile(Work / "test.ini", text);
        IniLoader ini;
        // The result is not checked here because a section without entries is a valid outcome in
        // several cases.
        ini.LoadSection("config", Work / "test.ini");
        return EntriesOf(ini);
    }
};

TEST_F(IniLoaderTest, ReadsTheDialect)
{
    struct Case
    {
        const char* name;
        std::string text;
        Entries expected;
    };
    // Headers must start in the first column and match in case. A line that starts with a slash is
    // skipped, even with one slash, but slashes after a value are part of it. A quoted value runs
    // from the first quote to the last one on the line, so "a" "b" tail keeps the inner quotes and
    // drops the tail. A second [config] directly after the first only ends the section, so b=2 is
    // lost; with [other] in between, the later [config] is read again and its lines are added.
    const std::vector<Case> cases = {
        {"header with trailing blank and tab", "[config] \t\na=1\n", {{"a", "1"}}},
        {"blank before the header", " [config]\na=1\n", {}},
        {"header in another case", "[Config]\na=1\n", {}},
        {"lines before the header", "a=0\n[config]\na=1\n", {{"a", "1"}}},
        {"cut at the first equals sign", "[config]\nkey=value=more\n", {{"key", "value=more"}}},
        {"blanks around both sides", "[config]\n  key \t=  value  \n", {{"key", "value"}}},
        {"bare key keeps trailing blanks", "[config]\n  bare  \n", {{"bare  ", ""}}},
        {"comments", "[config]\n// note\n/x=1\na=1\n", {{"a", "1"}}},
        {"hash and semicolon are text", "[config]\n#row\n;semi = 2\n", {{"#row", ""}, {";semi", "2"}}},
        {"quoted value keeps blanks", "[config]\nq = \"  padded  \"\n", {{"q", "  padded  "}}},
        {"empty quotes", "[config]\nq = \"\"\n", {{"q", ""}}},
        {"text after the closing quote", "[config]\nq = \"a\" \"b\" tail\n", {{"q", "a\" \"b"}}},
        {"unclosed quote", "[config]\nq = \"open\n", {{"q", "open"}}},
        {"no comment after a value", "[config]\na = 1 // one\n", {{"a", "1 // one"}}},
        {"empty keys add nothing", "[config]\n\n   \n=5\na=1\n", {{"a", "1"}}},
        {"repeated keys stay", "[config]\nk=1\nk=2\n", {{"k", "1"}, {"k", "2"}}},
        {"the same header ends the section", "[config]\na=1\n[config]\nb=2\n", {{"a", "1"}}},
        {"a later repeat adds its lines",
         "[config]\na=1\n[other]\nx=9\n[config]\nb=2\n",
         {{"a", "1"}, {"b", "2"}}},
        {"crlf lines", "[config]\r\na = 1\r\nbare\r\n[next]\r\n", {{"a", "1"}, {"bare", ""}}},
        {"empty section", "[config]\n[other]\na=1\n", {}},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure message, since all of them fail on the same line below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.text), c.expected);
    }
}

TEST_F(IniLoaderTest, LoadSectionReportsWhetherItFoundEntries)
{
    qvtest::WriteFile(Work / "a.ini", "[config]\na=1\n[empty]\n");
    IniLoader ini;
    EXPECT_TRUE(ini.LoadSection("config", Work / "a.ini"));
    EXPECT_EQ(ini.FileName, Work / "a.ini");
    // A section that exists but is empty gives the same false as an absent section or a missing
    // file, so the result alone does not tell these apart.
    EXPECT_FALSE(ini.LoadSection("empty", Work / "a.ini"));
    EXPECT_FALSE(ini.LoadSection("absent", Work / "a.ini"));
    EXPECT_FALSE(ini.LoadSection("config", Work / "missing.ini"));
    // The entry a=1 from the first load is gone, so an unsuccessful load does not leave old values
    // for look-ups to find.
    EXPECT_TRUE(ini.Entries.empty());
    EXPECT_NE(DebugLog().find("GBufferedFile failed to open file [" + (Work / "missing.ini") + "]"),
              std::string::npos);
}

TEST_F(IniLoaderTest, TypedLookUps)
{
    qvtest::WriteFile(Work / "a.ini", "[config]\nk = first\nk = second\nf = 2.5\ni = 42x\nbare\n"
                                      "rgb = 10, 20, 30\nrgba = \"1,2,3,4\"\n");
    IniLoader ini;
    ASSERT_TRUE(ini.LoadSection("config", Work / "a.ini"));
    // With repeated keys the first one in file order wins.
    EXPECT_STREQ(ini.GetValue("k"), "first");
    // Keys are matched with their case. A key that is not found gives an empty string, not null,
    // so the result can be used as text directly.
    EXPECT_STREQ(ini.GetValue("K"), "");
    EXPECT_FLOAT_EQ(ini.GetValueF("f", -1.0f), 2.5f);
    // A key without a value counts as missing here and gives the default, though HasValue below
    // reports it as present.
    EXPECT_FLOAT_EQ(ini.GetValueF("bare", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(ini.GetValueF("missing", -1.0f), -1.0f);
    // The number is read up to the first character that does not belong to it, so "42x" gives 42.
    EXPECT_EQ(ini.GetValueI("i"), 42);
    // The integer look-up takes no default, so a missing key looks the same as a stored 0;
    // HasValue can tell them apart.
    EXPECT_EQ(ini.GetValueI("missing"), 0);
    EXPECT_TRUE(ini.HasValue("bare"));
    EXPECT_FALSE(ini.HasValue("missing"));

    struct Colour
    {
        const char* key;
        int r, g, b, a;
    };
    // Three components leave alpha at 255, and a missing key gives opaque black. The quotes around
    // the rgba value are gone before the numbers are read.
    for (const Colour& c :
         {Colour{"rgb", 10, 20, 30, 255}, Colour{"rgba", 1, 2, 3, 4}, Colour{"missing", 0, 0, 0, 255}})
    {
        SCOPED_TRACE(c.key);
        const LibColor colour = ini.GetColor(c.key);
        EXPECT_EQ(colour.r, c.r);
        EXPECT_EQ(colour.g, c.g);
        EXPECT_EQ(colour.b, c.b);
        EXPECT_EQ(colour.a, c.a);
    }
}

TEST_F(IniLoaderTest, TheCursorIsSharedAndCopiesAreBounded)
{
    IniLoader ini;
    ini.AddEntry("alpha", "one");
    ini.AddEntry("b", "a long value that does not fit");
    ini.AddEntry("c", "3");

    // One GetNextKey and one GetNextValue: the key of one entry, the value of the next.
    std::string key;
    std::string value;
    // Each GetNext call uses up a whole entry, whichever half it returns. The key comes from entry
    // 0 and moves the cursor on, so the value comes from entry 1. To get both halves of one entry,
    // GetNextLine is the call to use.
    EXPECT_TRUE(ini.GetNextKey(key));
    EXPECT_TRUE(ini.GetNextValue(value));
    EXPECT_EQ(key, "alpha");
    EXPECT_EQ(value, "a long value that does not fit");

    // Setting the index back to 0 restarts the walk for all the GetNext calls.
    ini.NextIndex = 0;
    // Four bytes hold three characters and the closing zero, so "alpha" is cut to "alp" while
    // "one" fits its buffer whole.
    char k[4];
    char v[8];
    EXPECT_TRUE(ini.GetNextLine(k, sizeof k, v, sizeof v));
    EXPECT_STREQ(k, "alp");
    EXPECT_STREQ(v, "one");
    EXPECT_TRUE(ini.GetNextKey(k, sizeof k));
    EXPECT_STREQ(k, "b");
    // The key "b" has already used up entry 1, so this reads entry 2 and its value "3".
    EXPECT_TRUE(ini.GetNextValue(v, sizeof v));
    EXPECT_STREQ(v, "3");
    EXPECT_FALSE(ini.GetNextKey(k, sizeof k));
    EXPECT_FALSE(ini.GetNextValue(value));
    EXPECT_FALSE(ini.GetNextLine(k, sizeof k, v, sizeof v));
    // At the end of the entries the whole buffers have been zeroed, not just their first byte. A
    // loop that ignores the false result sees empty strings, not the last entry again.
    EXPECT_EQ(std::string(k, sizeof k), std::string(sizeof k, '\0'));
    EXPECT_EQ(std::string(v, sizeof v), std::string(sizeof v, '\0'));
}

TEST_F(IniLoaderTest, FillVectorFromSectionKeepsNonEmptyValues)
{
    qvtest::WriteFile(Work / "a.ini", "[names]\n0 = Anna\nbare\n1 = \"\"\n2 = Boris\n");
    IniLoader ini;
    // The vector starts with an element of its own to show that the call appends and does not
    // clear it.
    std::vector<std::string> names = {"kept"};
    ini.FillVectorFromSection(&names, "names", Work / "a.ini");
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Anna", "Boris"}));
    // The fill leaves the shared cursor behind the last entry, skipped ones included, so a further
    // walk over this loader needs NextIndex set back first.
    EXPECT_EQ(ini.NextIndex, static_cast<int>(ini.Entries.size()));
}

TEST_F(IniLoaderTest, SaveAsFileWritesTheSectionAndReadsBack)
{
    IniLoader out;
    // The section name has to be set before saving because it becomes the header line.
    out.SectionName = "config";
    out.AddEntry("a", 1);
    // An entry without a value is written as the bare key with no equals sign, which the loader
    // reads back as a key with an empty value. A blank line closes each section.
    out.AddEntry("b");
    out.SaveAsFile(Work / "saved.ini");
    EXPECT_EQ(qvtest::ReadFile(Work / "saved.ini"), "[config]\na = 1\nb\n\n");

    IniLoader in;
    ASSERT_TRUE(in.LoadSection("config", Work / "saved.ini"));
    EXPECT_EQ(EntriesOf(in), (Entries{{"a", "1"}, {"b", ""}}));
}

TEST_F(IniLoaderTest, WritersKeepOrderRepeatsAndFurtherSections)
{
    IniLoader first;
    first.SectionName = "config";
    first.AddEntry("k", "1");
    first.AddEntry("k", "2");
    // Floats are stored as text with four decimals, and the rectangle below as its four edges
    // joined by commas.
    first.AddEntry("f", 0.5f);
    first.AddEntry("r", RECT{1, 2, 3, 4});
    first.AddEntry("gone", "x");
    // The entry k = 1 is taken out and k = 7 is added at the end, while k = 2 keeps its place.
    // That is why the expected file starts with k = 2 and ends its first section with k = 7.
    first.SetValueI("k", 7); // the first k moves to the end
    first.RemoveEntry("gone");
    first.SaveAsFile(Work / "multi.ini");

    IniLoader second;
    second.SectionName = "stats";
    second.AddEntry("games", 3);
    // The second loader writes behind what is already there, so the [config] section from
    // SaveAsFile stays in front.
    second.AddToFile(Work / "multi.ini");

    EXPECT_EQ(qvtest::ReadFile(Work / "multi.ini"),
              "[config]\nk = 2\nf = 0.5000\nr = 1,2,3,4\nk = 7\n\n[stats]\ngames = 3\n\n");
    IniLoader in;
    in.LoadAllSectionNames((Work / "multi.ini").c_str());
    EXPECT_EQ(in.SectionNames, (std::vector<std::string>{"config", "stats"}));
    ASSERT_TRUE(in.LoadSection("config", Work / "multi.ini"));
    // Reading stops at the [stats] header, so its entry is not mixed in. The comparison with the
    // writer's own entries also shows that numbers are held in memory in the same text form as in
    // the file.
    EXPECT_EQ(EntriesOf(in), EntriesOf(first));

    // A file that cannot be opened writes nothing; the opener logs it.
    first.SaveAsFile(Work / "no/such/folder/x.ini");
    EXPECT_NE(DebugLog().find("Failed to open file: " + (Work / "no/such/folder/x.ini")), std::string::npos);
}

// Adds nothing to its base; it gives the profile functions a suite of their own with the same work
// folder and log access.
class ProfileTest : public qvtest::LoggedTest
{
};

TEST_F(ProfileTest, GetPrivateProfileSectionWritesSortedRecords)
{
    qvtest::WriteFile(Work / "strings.ini", "[strings]\nb=1\nA=2\n[other]\nz=9\n");
    const std::string file = Work / "strings.ini";

    char out[64];
    // The filler makes bytes that were not written stand out from zeros that were.
    memset(out, '#', sizeof out);
    // The section name matches without regard to case, unlike IniLoader, and the records come out
    // sorted although the file has b first.
    const unsigned long used = GetPrivateProfileSection("STRINGS", out, sizeof out, file.c_str());
    // Each record is "key=value" with its own closing zero, so two records of three characters
    // make 8 bytes. The length must be given because the text holds zeros.
    EXPECT_EQ(std::string(out, used), std::string("A=2\0b=1\0", 8));
    EXPECT_EQ(out[used], '#'); // no extra zero after the last record

    // A record that does not fit is cut and ends the walk.
    char small[6];
    // The first record takes 4 of the 6 bytes, which leaves room for "b" and a closing zero. The
    // returned count equals the buffer size, and that tells a caller the list may be incomplete.
    EXPECT_EQ(GetPrivateProfileSection("strings", small, sizeof small, file.c_str()), 6u);
    EXPECT_EQ(std::string(small, 6), std::string("A=2\0b\0", 6));

    memset(out, '#', sizeof out);
    // An absent section and a null name both return 0 and leave the buffer as it was, so a caller
    // must go by the count and not read the buffer.
    EXPECT_EQ(GetPrivateProfileSection("absent", out, sizeof out, file.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileSection(nullptr, out, sizeof out, file.c_str()), 0u);
    EXPECT_EQ(out[0], '#');

    testing::internal::CaptureStderr();
    // A missing file gives the same 0 as an absent section; only the line on stderr tells them
    // apart.
    EXPECT_EQ(GetPrivateProfileSection("strings", out, sizeof out, (Work / "missing.ini").c_str()), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error Opening INI File: " + (Work / "missing.ini") + "\n");
    EXPECT_EQ(DebugLog().find("missing.ini"), std::string::npos); // not in the logs
}

TEST_F(ProfileTest, GetAndWritePrivateProfileString)
{
    qvtest::WriteFile(Work / "p.ini", "[prefs]\nwidth=1024\n");
    const std::string file = Work / "p.ini";
    char out[8];
    // Section and key both match in any case here, and the count leaves out the closing zero.
    EXPECT_EQ(GetPrivateProfileString("PREFS", "Width", "x", out, sizeof out, file.c_str()), 4u);
    EXPECT_STREQ(out, "1024");
    // The default is bounded like a stored value: nine characters are cut to seven plus the
    // closing zero.
    EXPECT_EQ(GetPrivateProfileString("prefs", "height", "a default", out, sizeof out, file.c_str()), 7u);
    EXPECT_STREQ(out, "a defau");

    // With a missing file not even the default is copied, so the buffer keeps its old text and the
    // caller has only the count of 0 to go by. The writer below does not create the file either.
    strcpy(out, "kept");
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetPrivateProfileString("prefs", "width", "x", out, sizeof out, (Work / "none.ini").c_str()),
              0u);
    EXPECT_FALSE(WritePrivateProfileString("prefs", "width", "1", (Work / "none.ini").c_str()));
    // Ends the capture and drops the text, since only the results matter here.
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(out, "kept");

    EXPECT_TRUE(WritePrivateProfileString("prefs", "height", "768", file.c_str()));
    EXPECT_EQ(GetPrivateProfileString("prefs", "height", "", out, sizeof out, file.c_str()), 3u);
    EXPECT_STREQ(out, "768");
}

// A mod's archive member of a few kilobytes may inflate to megabytes of empty lines: every reader
// on the way of a turn's loading takes time in proportion to the bytes. The bound is generous,
// for a sanitizer build on a busy machine (each reader takes about a second here when idle): it
// catches work that grows with the lines already read, which would take hours.
TEST_F(ProfileTest, ReadersOfAFloodOfEmptyLinesTakeTimeInProportionToTheBytes)
{
    // The header, the flood, then a key and a row that each reader must still find: 16 MiB in
    // all, the most a mission, event or table file may hold (ini-style ".txt" files).
    const std::string head = "[config]", tail = "key = value\n#row,1\n";
    // The padding is the limit less the two ends, so the file comes out at the limit exactly. The
    // first newline of the flood also ends the header line.
    std::string flood = head + std::string(GFile::kMaxTableBytes - head.size() - tail.size(), '\n') + tail;
    // Ties the test to the present limit: a change of kMaxTableBytes fails here instead of
    // silently altering the size of the test.
    ASSERT_EQ(flood.size(), 16u << 20);
    ASSERT_TRUE(qvtest::WriteZip(Work / "flood.zip", {{"flood.txt", flood, 0}}));
    ASSERT_TRUE(qvtest::WriteFile(Work / "flood.txt", flood));
    flood.clear();
    // The archive is addressed like a folder in the path. The first three readers go through it
    // and so pay for inflating as well, while the profile function gets the plain copy.
    const std::string member = Work / "flood.zip/flood.txt";
    const std::string plain = Work / "flood.txt";

    const struct
    {
        const char* Reader;
        std::function<bool()> Read; // true when it found what follows the flood
    } readers[] = {
        {"IniLoader::LoadSection",
         [&]
         {
             IniLoader ini;
             // The value lies behind the flood, so a reader that stopped early would not find it.
             return ini.LoadSection("config", member) && std::string(ini.GetValue("key")) == "value";
         }},
        {"IniLoader::LoadAllSectionNames",
         [&]
         {
             IniLoader ini;
             ini.LoadAllSectionNames(member.c_str());
             return ini.SectionNames == std::vector<std::string>{"config"};
         }},
        {"CSpreadsheet",
         [&]
         {
             const CSpreadsheet sheet(member.c_str());
             // Only the row that starts with a hash sign becomes a line; the header, the empty
             // lines and "key = value" are left out.
             return sheet.Lines == std::vector<std::string>{"#row,1"};
         }},
        {"GetPrivateProfileSection",
         [&]
         {
             char out[64] = {};
             const unsigned long used = GetPrivateProfileSection("config", out, sizeof out, plain.c_str());
             // The blanks around the equals sign are dropped and "#row,1" gives no record. The
             // length of 10 counts nine characters and the closing zero, which a plain string
             // literal would lose.
             return std::string(out, used) == std::string("key=value\0", 10);
         }},
    };
    for (const auto& reader : readers)
    {
        // The steady clock is not moved by changes to the system time, so the measured span can be
        // relied on.
        const auto start = std::chrono::steady_clock::now();
        // The answer is checked along with the time, so a reader that gives up early fails instead
        // of passing as fast.
        EXPECT_TRUE(reader.Read()) << reader.Reader;
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::seconds(60)) << reader.Reader;
    }
}
