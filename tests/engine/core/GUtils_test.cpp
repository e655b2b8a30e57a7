// Rectangles, folder creation, string helpers, thousands separators and screen geometry.
#include "GUtils.h"

#include "QVPlatformHooks.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
// Compares the four edges as they stand, without normalising, so two empty rectangles at different
// places are unequal. The overlap test prints the edges itself, because a failed EXPECT_TRUE shows
// only the expression.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A path that does not exist and a plain file both give false, so a true answer means the folder
// was really made.
bool IsFolder(const std::string& path)
{
    return std::filesystem::is_directory(path);
}
} // namespace

TEST(GUtilsRect, IntersectRectKeepsOnlyAPositiveOverlap)
{
    struct Case
    {
        RECT a, b, expected;
        bool result;
    };
    // The overlap runs from the larger left and top to the smaller right and bottom. In the first
    // row that is max(0,5)=5 to min(10,20)=10 on both axes. In the second row left and right both
    // come to 10, so the width is zero, the result is false and the output is all zeros.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false}, // touching edges
        {{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 0, 0, 0}, false},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
        {{-10, -10, 0, 0}, {-5, -20, 5, -5}, {-5, -10, 0, -5}, true},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases)
    {
        // The 99s make sure that a case without overlap really writes zeros to the output instead
        // of leaving it alone.
        RECT out{99, 99, 99, 99};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
        EXPECT_TRUE(out == c.expected) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
    }

    // Null arguments behave differently from a missing overlap: the call returns false but does
    // not clear the output, so these values have to survive.
    RECT out{1, 2, 3, 4};
    const RECT a{0, 0, 10, 10};
    EXPECT_FALSE(IntersectRect(&out, nullptr, &a));
    EXPECT_FALSE(IntersectRect(&out, &a, nullptr));
    EXPECT_FALSE(IntersectRect(nullptr, &a, &a));
    EXPECT_TRUE(out == (RECT{1, 2, 3, 4})); // untouched by a null argument
}

TEST(GUtilsRect, PtInRectIncludesLeftTopOnly)
{
    const RECT r{0, 0, 10, 10};
    struct Case
    {
        POINT p;
        bool inside;
    };
    // For a rectangle from 0 to 10 the last coordinate inside is 9. Rectangles that share an edge
    // therefore do not both claim a point on it.
    const Case cases[] = {
        {{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PtInRect(&r, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(GUtilsRect, SetCopyInflateAndNullPointers)
{
    RECT r{};
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
    EXPECT_TRUE(r == (RECT{1, 2, 3, 4}));
    // Inflating moves each edge outwards by the full amount, so the width grows by twice the first
    // number: left 1-2=-1, top 2-5=-3, right 3+2=5, bottom 4+5=9.
    EXPECT_TRUE(InflateRect(&r, 2, 5));
    EXPECT_TRUE(r == (RECT{-1, -3, 5, 9}));
    RECT copy{};
    EXPECT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(copy == r);
    EXPECT_TRUE(SetRectEmpty(&copy));
    EXPECT_TRUE(copy == (RECT{0, 0, 0, 0}));

    EXPECT_FALSE(SetRect(nullptr, 1, 2, 3, 4));
    EXPECT_FALSE(SetRectEmpty(nullptr));
    EXPECT_FALSE(CopyRect(nullptr, &r));
    EXPECT_FALSE(CopyRect(&copy, nullptr));
}

TEST(GUtilsFolders, EnsureDirectoryExistsCreatesEveryMissingParent)
{
    qvtest::TempDir dir;
    qvtest::BoxRecorder boxes;
    // The path mixes both separators. On Linux a backslash is an ordinary character in a file
    // name, so the check for "a/b/c/d" below passes only if it was taken as a separator.
    EnsureDirectoryExists((dir / "a/b\\c/d").c_str());
    EXPECT_TRUE(IsFolder(dir / "a"));
    EXPECT_TRUE(IsFolder(dir / "a/b"));
    EXPECT_TRUE(IsFolder(dir / "a/b/c/d"));
    EnsureDirectoryExists((dir / "a/b/c/d").c_str()); // already there: nothing to do
    // A trailing separator leaves an empty last part, which must not count as a folder to create.
    EnsureDirectoryExists((dir / "a/").c_str());
    // One recorder watches all three calls, so neither the existing folders nor the trailing
    // separator may raise a box.
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST(GUtilsFolders, EveryFailedCreationShowsABoxAndTheWalkGoesOn)
{
    qvtest::TempDir dir;
    ASSERT_TRUE(qvtest::WriteFile(dir / "file", "x"));
    qvtest::BoxRecorder boxes;
    // "file/sub" cannot be made under a plain file, and then neither can "file/sub/leaf".
    EnsureDirectoryExists((dir / "file/sub/leaf").c_str());
    // The part "file" already exists and raises nothing, though it is no folder. Only "sub" and
    // "leaf" fail, each with ENOTDIR because a plain file stands in their path, which makes two
    // boxes.
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    for (const auto& box : boxes.Boxes)
    {
        EXPECT_EQ(box.Title, "Unexpected Error");
        EXPECT_EQ(box.Text, "Error Occured (" + std::to_string(ENOTDIR) + ") " + strerror(ENOTDIR));
        EXPECT_EQ(box.Icon, PlatformUtils::ICON_INFORMATION);
        EXPECT_EQ(box.Button2, ""); // one button
    }
}

TEST(GUtilsFolders, WindowsErrorReportsErrnoThroughTheBox)
{
    qvtest::BoxRecorder boxes;
    // errno is set directly before the call because the box text is built from it, and a library
    // call in between could change it. The string argument does not appear in the box.
    errno = ENOENT;
    WindowsError("ignored");
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Title, "Unexpected Error");
    EXPECT_EQ(boxes.Boxes[0].Text, "Error Occured (" + std::to_string(ENOENT) + ") " + strerror(ENOENT));
}

TEST(GUtilsStrings, PathParts)
{
    struct Case
    {
        const char* path;
        const char* dir;
        const char* base;
    };
    const Case cases[] = {
        {"data/missions/uk.txt", "data/missions", "uk.txt"},
        {"data\\missions\\uk.txt", "data\\missions", "uk.txt"},
        {"data/missions\\uk.txt", "data/missions", "uk.txt"},
        {"uk.txt", "uk.txt", "uk.txt"},
        {"data/", "data", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DirName(c.path), c.dir) << c.path;
        EXPECT_EQ(BaseName(c.path), c.base) << c.path;
    }
}

TEST(GUtilsStrings, TrimmingAndCase)
{
    EXPECT_EQ(TrimEnd("  \r\n \n"), "");
    // Blanks, carriage returns and line feeds are trimmed, but a tab is not. The trimming stops at
    // the tab, so the blank in front of it stays as well.
    EXPECT_EQ(TrimEnd("value \t\r\n"), "value \t");
    EXPECT_EQ(TrimEnd(" lead"), " lead");
    const std::string longText = std::string(1023, 'a') + " ";
    EXPECT_EQ(TrimEnd(longText.c_str()), longText); // 1024 characters: left as it is
    // With 1022 letters and a blank, 1023 characters in all, the blank does go, so the two lines
    // pin the limit from both sides.
    EXPECT_EQ(TrimEnd(std::string(1022, 'a').append(" ").c_str()), std::string(1022, 'a'));

    // Blanks go from the middle as well as from the ends, while other white space such as the tab
    // below is kept.
    EXPECT_EQ(StripSpaces(" - sil ent "), "-silent");
    EXPECT_EQ(StripSpaces("tab\tstays"), "tab\tstays");

    EXPECT_EQ(LowerCase("MiXeD 12"), "mixed 12");
    EXPECT_EQ(UpperCase("MiXeD 12"), "MIXED 12");
    const std::string longUpper(1024, 'A');
    // At 1024 characters the text comes back in its capitals, so a caller with text this long
    // cannot count on a lower-case result.
    EXPECT_EQ(LowerCase(longUpper), longUpper);
}

TEST(GUtilsStrings, ReplaceWithNeverSearchesAnInsertion)
{
    struct Case
    {
        const char *text, *what, *with, *expected;
    };
    // The search goes on behind the text just inserted. In "aa" with "a" replaced by "aa", each
    // original letter is replaced once, which gives four letters; a search that looked at its own
    // insertion would not come to an end. An empty replacement deletes the matches.
    const Case cases[] = {
        {"a\\b\\c", "\\", "/", "a/b/c"},
        {"aa", "a", "aa", "aaaa"},
        {"<NAME> and <NAME>", "<NAME>", "Ann", "Ann and Ann"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"abab", "ab", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceWith(c.text, c.what, c.with), c.expected) << c.text;
    // An empty search text would match at every position, so the input has to come back unchanged.
    EXPECT_EQ(ReplaceWith("abc", "", "x"), "abc");
}

TEST(GUtilsStrings, NumToDelimitedChar)
{
    struct Case
    {
        long n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {2147483647, "2,147,483,647"},
        {-2147483648L, "-2,147,483,648"},
        {1000000000, "1,000,000,000"},
    };
    for (const Case& c : cases)
    {
        // Fifteen bytes are just enough for the smallest 32-bit number: "-2,147,483,648" has 14
        // characters, and the closing zero takes the last byte.
        char out[15];
        NumToDelimitedChar(c.n, out);
        EXPECT_STREQ(out, c.text) << c.n;
    }
    // A long beyond the callers' 15 bytes is cut, never written past them.
    char out[15];
    NumToDelimitedChar(LONG_MIN, out);
    // Where long has 64 bits, LONG_MIN needs 26 characters with its sign and commas. Fourteen of
    // them and the closing zero fill the buffer, so the text is cut but still terminated.
    EXPECT_EQ(strlen(out), 14u);
}

TEST(GUtilsStrings, SmallHelpers)
{
    EXPECT_EQ(MakeTwoDigits(5), "05");
    EXPECT_EQ(MakeTwoDigits(10), "10");
    // The dot is replaced like the blank and the hash sign, so an extension has to be added after
    // this call, not before.
    EXPECT_EQ(MakeFilenameSafe("My save #1.xml"), "My_save__1_xml");
    EXPECT_EQ(FileExtension("archive.tar.gz"), ".gz");
    // Without a dot the whole name comes back rather than an empty string, so the result alone
    // does not prove that there is an extension.
    EXPECT_EQ(FileExtension("noext"), "noext");
    // The limit counts the kept characters without the dots, so a limit of 3 can give six
    // characters. Text that just fits gets no dots.
    EXPECT_EQ(AddDots("abcdef", 3), "abc...");
    EXPECT_EQ(AddDots("abc", 3), "abc");
    EXPECT_EQ(EnsureExtension("game.xml", ".xml"), "game.xml");
    EXPECT_EQ(EnsureExtension("game", ".xml"), "game.xml");
    EXPECT_EQ(EnsureExtension(".xml", ".xml"), ".xml.xml"); // shorter than 5: never taken as done

    std::string key, value;
    // The line is cut at the first equals sign and the blanks and line end around both halves are
    // dropped. Further equals signs belong to the value, as "a=b=c" shows.
    EXPECT_TRUE(SplitKeyValue("width =  1024 \r\n", key, value));
    EXPECT_EQ(key, "width");
    EXPECT_EQ(value, "1024");
    EXPECT_TRUE(SplitKeyValue("a=b=c", key, value));
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, "b=c");
    EXPECT_FALSE(SplitKeyValue("no separator", key, value));
}

TEST(GUtilsGeometry, AngleToObjectIsClockwiseFromUp)
{
    struct Case
    {
        double x, y;
        float angle;
    };
    // Screen coordinates are meant here, with y growing downwards, so the point (0,-5) lies
    // straight up and gives 0, and (5,-5) lies up and to the right and gives 45.
    const Case cases[] = {{0, -5, 0.0f}, {5, 0, 90.0f}, {0, 5, 180.0f}, {-5, 0, 270.0f}, {5, -5, 45.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(AngleToObject(0, 0, c.x, c.y), c.angle, 1e-3) << c.x << "," << c.y;
    // Only the offset between the points counts: from (10,10) to (10,5) is again five units up.
    EXPECT_NEAR(AngleToObject(10, 10, 10, 5), 0.0f, 1e-3);
}

TEST(GUtilsGeometry, FacingsTurnTheShorterWay)
{
    struct Case
    {
        float from, to, step, expected;
    };
    // The turn takes whichever way round is shorter and then wraps the result. From 350 to 10 is
    // 20 degrees clockwise, so one step of 5 gives 355. From 358 to 20 the step gives 363, which
    // wraps to 3. From 2 to 300 is 62 anticlockwise against 298 clockwise, so 2-5=-3 becomes 357.
    // From 90 to 100 only 10 degrees are left, less than the step of 20, so the facing lands on
    // 100 without overshooting.
    const Case cases[] = {
        {350, 10, 5, 355},                     // across 0 clockwise
        {10, 350, 5, 5},                       // across 0 anticlockwise
        {358, 20, 5, 3},                       // brought back into 0..360
        {2, 300, 5, 357},  {90, 100, 20, 100}, // within one step: arrives
        {0, 180, 10, 350},                     // exactly opposite: anticlockwise
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InterpolateFacing(c.from, c.to, c.step), c.expected, 1e-4) << c.from << "->" << c.to;

    // The difference is measured across 0, so it is 20 here and not 340.
    EXPECT_FLOAT_EQ(GetAngleDifference(350, 10), 20);
    // Right means that the shorter turn from the first angle to the second is clockwise.
    EXPECT_TRUE(IsOnOurRight(350, 10));
    EXPECT_FALSE(IsOnOurRight(10, 350));
}

TEST(GUtilsGeometry, LineCircleIntersect)
{
    V2 hit{};
    // The line crosses the circle at x=-5 and x=5. The point nearer the start of the direction of
    // travel is reported, here -5.
    ASSERT_TRUE(GetLineCircleIntersect({0, 0}, 5, {-10, 0}, {10, 0}, &hit));
    EXPECT_NEAR(hit.x, -5, 1e-4);
    EXPECT_NEAR(hit.y, 0, 1e-4);
    // Starting inside the circle, the first meeting point lies behind the start.
    ASSERT_TRUE(GetLineCircleIntersect({0, 0}, 5, {0, 0}, {0, 10}, &hit));
    EXPECT_NEAR(hit.y, -5, 1e-4);
    // The line y=6 passes one unit outside a circle of radius 5.
    EXPECT_FALSE(GetLineCircleIntersect({0, 0}, 5, {-10, 6}, {10, 6}, &hit));
    EXPECT_FALSE(GetLineCircleIntersect({0, 0}, 5, {1, 1}, {1, 1}, &hit)); // no direction

    EXPECT_FLOAT_EQ(GetDist(0, 0, 3, 4), 5);
    // The squared distance is returned without a root, 3*3+4*4=25, so it must be compared with a
    // squared range.
    EXPECT_FLOAT_EQ(GetDistSq(1, 1, 4, 5), 25);
    EXPECT_EQ(RoundFloatToInt(2.5f), 3);
    // Halves round upwards, not away from zero: -2.5 gives -2, where the standard round function
    // would give -3.
    EXPECT_EQ(RoundFloatToInt(-2.5f), -2);
    EXPECT_EQ(RoundFloatToInt(2.49f), 2);
}
