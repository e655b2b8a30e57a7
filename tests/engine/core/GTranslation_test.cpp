// The translation table: loading and escapes, look-ups, random and graded texts, tokens, cropping.
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

namespace
{
// The game reads "data/strings.ini" relative to the working folder.
class GTranslationTest : public ::testing::Test
{
protected:
    // The debug log goes to the temporary folder, where DebugLog() reads it back. The working
    // folder belongs to the whole process and stays changed after the test. If chdir fails, the
    // fatal assertion keeps the test body from running.
    void SetUp() override
    {
        GetDebug()->Initialise(User.Path());
        ASSERT_EQ(chdir(qvtest::FixturePath("services/translation").c_str()), 0);
    }
    std::string DebugLog() { return qvtest::ReadFile(User / "debug/debug.txt"); }

    qvtest::TempDir User;
};
} // namespace

TEST(GHashTable, LoadingUnescapesValuesAndDropsWhiteSpaceFromKeys)
{
    GHashTable table;
    table.LoadSection("strings", qvtest::FixturePath("services/translation/data/strings.ini").c_str(), false);
    const std::pair<const char*, const char*> cases[] = {
        {"HELLO", "Hello there"},
        {"QUOTED", "She said \"yes\""}, // escaped quotes stay, their backslashes go
        {"UNQUOTED", "a b c"},          // bare quotes are dropped
        {"EQUALS", "one = two  three"}, // so is a bare "="
        {"LATE", "xy\"z"},              // a backslash before a letter still escapes the next quote
        {"MYKEY", "spaced"},            // the blank inside the key is gone
        {"MY KEY", ""},
        {"EMPTY", ""},
        {"0", ""}, // another section's key
    };
    // A missing key gives an empty string, not null, so callers cannot tell it from a key whose
    // value is empty.
    for (const auto& [key, value] : cases)
        EXPECT_STREQ(table.GetValue(key), value) << key;
}

TEST(GHashTable, KeysDifferingOnlyInCaseShareABucketButNotAnEntry)
{
    GHashTable table;
    // The expected numbers fit a sum over the first and last characters, with a to z as 0 to 25 in
    // either case and anything else as 26. Both spellings here give 2 + 4 = 6, "a" counts twice as
    // 0, and the last key gives 26 + 26 = 52.
    EXPECT_EQ(GHashTable::BucketOf("Case"), GHashTable::BucketOf("CASE"));
    EXPECT_EQ(GHashTable::BucketOf("a"), 0);
    EXPECT_EQ(GHashTable::BucketOf("z9"), 25 + 26);
    EXPECT_EQ(GHashTable::BucketOf("\xe9t\xe9"), 52); // bytes above 127 are not letters
    table.AddEntry("Case", "lower");
    table.AddEntry("CASE", "upper");
    table.AddEntry("Case", "repeated"); // stored, never found
    EXPECT_STREQ(table.GetValue("Case"), "lower");
    EXPECT_STREQ(table.GetValue("CASE"), "upper");
    // Sharing a bucket is not enough for a match: the key itself is compared with its case.
    EXPECT_STREQ(table.GetValue("case"), "");
}

TEST(GHashTable, AMissingFileOrSectionLeavesTheTableEmpty)
{
    qvtest::TempDir folder;
    GHashTable table;
    table.AddEntry("OLD", "old");
    // With false as the last argument the old entries go even though the file cannot be read, and
    // the table still counts as loaded.
    table.LoadSection("strings", (folder / "missing.ini").c_str(), false);
    EXPECT_TRUE(table.BLoaded);
    EXPECT_STREQ(table.GetValue("OLD"), "");

    // The load above removed this entry, so it has to be added again before the append is tried.
    table.AddEntry("OLD", "old");
    table.LoadSection("empty_section", qvtest::FixturePath("services/translation/data/strings.ini").c_str(),
                      true);
    EXPECT_STREQ(table.GetValue("OLD"), "old"); // appending to nothing keeps what was there
}

TEST(GHashTable, OverlongKeysAndValuesAreCut)
{
    qvtest::TempDir folder;
    // Both lengths must stay above the table's limits or nothing is cut. The overlong key comes
    // first in the file, so the look-up of LONG also shows that the line after it is still read
    // correctly.
    const std::string longKey(300, 'K');
    const std::string longValue(3000, 'v');
    ASSERT_TRUE(
        qvtest::WriteFile(folder / "long.ini", "[strings]\n" + longKey + "=short\nLONG=" + longValue + "\n"));
    GHashTable table;
    table.LoadSection("strings", (folder / "long.ini").c_str(), false);
    EXPECT_EQ(std::string(table.GetValue("LONG")), std::string(GHashTable::kMaxValueLength, 'v'));
    // The entry is stored under the shortened key, so it is found by a key of exactly the maximum
    // length.
    EXPECT_STREQ(table.GetValue(std::string(GHashTable::kMaxKeyLength, 'K').c_str()), "short");
}

TEST_F(GTranslationTest, GetStringReturnsTheTextOrTheCallersKey)
{
    EXPECT_STREQ(GTranslation::GetString("HELLO"), "Hello there");
    EXPECT_STREQ(GTranslation::GetString(""), "");
    // The key is held in a variable because the next check compares addresses, and two equal
    // literals need not share one. The result is the caller's own memory here, so it lasts only as
    // long as the key does. A key with an empty value is treated the same way.
    const char* missing = "NO_SUCH_KEY";
    EXPECT_EQ(GTranslation::GetString(missing), missing); // the very pointer given
    const char* empty = "EMPTY";
    EXPECT_EQ(GTranslation::GetString(empty), empty);
}

TEST_F(GTranslationTest, AddStringsAppendsAfterTheTable)
{
    GTranslation::AddStrings("extra", "data/extra.ini");
    EXPECT_STREQ(GTranslation::GetString("ADDED"), "from extra");
    EXPECT_STREQ(GTranslation::GetString("SHARED"), "from strings"); // the earlier entry wins
    EXPECT_STREQ(GTranslation::GetString("HELLO"), "Hello there");
}

TEST_F(GTranslationTest, GetValueNameGradesAValueOverTheSection)
{
    // The cases fit three equal steps over 0 to 1: 0.33 is just under one third and stays low,
    // while 0.67 is just over two thirds and is high. Values outside the range take the nearest
    // end.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "low"},  {0.33f, "low"}, {0.5f, "middle"}, {0.67f, "high"},
        {1.0f, "high"}, {7.0f, "high"}, {-1.0f, "low"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_STREQ(GTranslation::GetValueName(value, "report_grades"), text) << value;
    EXPECT_STREQ(GTranslation::GetValueName(0.5f, "empty_section"), "");
}

TEST_F(GTranslationTest, GetRandomStringPicksEveryVariantOfTheSection)
{
    srand(1);
    std::set<std::string> seen;
    // With even picks, fifty draws would miss one of the two texts about once in 2^49 runs.
    // Comparing whole sets also catches a text that does not belong to the section.
    for (int i = 0; i < 50; ++i)
        seen.insert(GTranslation::GetRandomString("report_random"));
    EXPECT_EQ(seen, (std::set<std::string>{"alpha", "beta"}));

    EXPECT_STREQ(GTranslation::GetRandomString("empty_section"), "");
    EXPECT_STREQ(GTranslation::GetRandomString("report_random", "data/missing.ini"), "");
    EXPECT_NE(DebugLog().find("WARNING - No random translation keys found"), std::string::npos);
}

TEST_F(GTranslationTest, GetTokenisedStringFillsTokensFromTheList)
{
    struct Case
    {
        const char* Key;
        const char* Tokens;
        const char* Text;
    };
    // Pairs are found by name, so their order is free, but each must end in a comma. In
    // "DEBT=5,000," the value stops at 5, and the leftover 000 also costs NAME its value. A token
    // without a value becomes empty text, which leaves two spaces in "Pay  now, ".
    const Case cases[] = {
        {"TOKENS", "DEBT=$12,NAME=Kim,", "Pay $12 now, Kim"},
        {"TOKENS", "NAME=Kim,DEBT=$12,", "Pay $12 now, Kim"},
        {"TOKENS", "DEBT=5,000,NAME=Kim,", "Pay 5 now, "}, // a value ends at its first comma
        {"TOKENS", "DEBT=$12,NAME=Kim", "Pay $12 now, "},  // a last pair without its comma is ignored
        {"TOKENS", "", "Pay  now, "},
        {"UNCLOSED", "NAME=Kim,", "Hello "}, // an unclosed token drops the rest
        {"NO_SUCH_KEY", "A=1,", "NO_SUCH_KEY"},
        {"", "A=1,", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GTranslation::GetTokenisedString(c.Key, c.Tokens), c.Text) << c.Key << " with " << c.Tokens;
    // This must directly follow the loop, whose last row passed "A=1,". That list is kept even
    // though the row's key was empty.
    EXPECT_EQ(GTranslation::GetToken("A"), "1"); // the list of the last call
    EXPECT_EQ(GTranslation::GetTokenisedString("NOTOKEN", "A=1,"), "[]");
    EXPECT_NE(DebugLog().find("failed to find token:NOPE"), std::string::npos);
}

TEST(GTranslationText, ReplaceTokenReplacesEveryOccurrenceAndEnds)
{
    struct Case
    {
        const char* Text;
        const char* Token;
        const char* Replacement;
        const char* Result;
    };
    // The search goes on after the inserted text, so a replacement that holds its own token is not
    // expanded again and the loop ends. An empty token changes nothing.
    const Case cases[] = {
        {"Dear <NAME>, <NAME>!", "<NAME>", "Kim", "Dear Kim, Kim!"},
        {"<NAME>", "<NAME>", "<NAME> and <NAME>", "<NAME> and <NAME>"}, // the replacement holds the token
        {"<A><A>", "<A>", "", ""},
        {"no token", "<NAME>", "Kim", "no token"},
        {"<NAME>", "", "Kim", "<NAME>"},
    };
    for (const Case& c : cases)
    {
        std::string text = c.Text;
        GTranslation::ReplaceToken(text, c.Token, c.Replacement);
        EXPECT_EQ(text, c.Result) << c.Text;
        // The same row runs through the buffer overload, which edits in place and so needs a
        // writable copy.
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%s", c.Text);
        GTranslation::ReplaceToken(buffer, c.Token, c.Replacement);
        EXPECT_STREQ(buffer, c.Result) << c.Text;
    }

    std::string population = "<POPULATION> people";
    // The number overload writes its value with commas between the thousands.
    GTranslation::ReplaceToken(population, "<POPULATION>", 1234567);
    EXPECT_EQ(population, "1,234,567 people");
}

TEST(GTranslationText, ReplaceTokenInABufferCutsTheResultToFit)
{
    // No size is passed, so the limit comes from the array's type. The full result would be 17
    // characters: 8 + 1 + 8, of which the second word keeps 6.
    char buffer[16] = "<X>-<X>";
    GTranslation::ReplaceToken(buffer, "<X>", "abcdefgh");
    EXPECT_STREQ(buffer, "abcdefgh-abcdef"); // 15 characters and the zero byte
    char number[8] = "n=<N>";
    // The full text would be "n=-1,234,567"; 7 characters fit beside the zero byte, and the cut
    // may fall inside a number.
    GTranslation::ReplaceToken(number, "<N>", -1234567);
    EXPECT_STREQ(number, "n=-1,23");
}

TEST(GTranslationText, ClearTokensRemovesBracketedRuns)
{
    // An opening bracket that is never closed drops the rest of the text, while a closing bracket
    // on its own is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"a<b>c<d>e", "ace"},
        {"<only>", ""},
        {"keep <cut", "keep "},
        {"a > b", "a > b"},
    };
    for (const auto& [text, result] : cases)
    {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%s", text);
        GTranslation::ClearTokens(buffer);
        EXPECT_STREQ(buffer, result) << text;
    }
    // At 603 characters the text is too long for the call to process, so its token is still there
    // afterwards.
    std::string oversized = "<x>" + std::string(600, 'y');
    GTranslation::ClearTokens(oversized.data());
    EXPECT_EQ(oversized.substr(0, 3), "<x>");
}

TEST(GTranslationText, CropShortensToNCharactersWithDots)
{
    // The limit n includes the three dots: 8 keeps five letters. Text of exactly n characters is
    // returned whole.
    const std::pair<int, const char*> cases[] = {
        {6, "abc..."}, {8, "abcde..."}, {9, "abcdefghi"}, {20, "abcdefghi"}};
    for (const auto& [n, result] : cases)
        EXPECT_STREQ(GTranslation::Crop("abcdefghi", n), result) << n;
    // A limit above the result size gives way to it, with one byte kept for the terminating zero.
    EXPECT_EQ(std::string(GTranslation::Crop(std::string(5000, 'x'), 4000)).size(),
              static_cast<size_t>(GTranslation::kResultSize - 1));
}
