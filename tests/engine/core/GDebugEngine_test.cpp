// The debug and error logs, their formats and cuts, and the assertion and error reports.
#include "GDebugEngine.h"

#include "GDataLocation.h"
#include "PlatformUtils.h"
#include "QVPlatformHooks.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Reads the file again on each call, so a test that calls it twice sees what reached the disk in
// between.
std::vector<std::string> Lines(const std::string& path)
{
    return qvtest::SplitLines(qvtest::ReadFile(path));
}

// Matched against a whole line: "[09:05:07.123]- hello" leaves "hello" in group 1, while a line
// without the stamp does not match at all.
const std::regex kDebugLine(R"(\[\d\d:\d\d:\d\d\.\d{3}\]- (.*))");
// Groups 1 to 3 hold the year, month and day, so the text is group 4. The stamp has two colons
// between hours and minutes.
const std::regex kErrorLine(R"((\d{4})-(\d\d)-(\d\d) - \d\d::\d\d - (.*))");

// The text of a stamped debug-log line, or "<malformed>".
std::string DebugText(const std::string& line)
{
    // A line that lost its stamp comes back as "<malformed>", so it fails the caller's comparison
    // instead of passing as plain text.
    std::smatch m;
    return std::regex_match(line, m, kDebugLine) ? m[1].str() : "<malformed>";
}

std::string ErrorText(const std::string& line)
{
    std::smatch m;
    return std::regex_match(line, m, kErrorLine) ? m[4].str() : "<malformed>";
}

// The process-wide log started in a fresh user folder, with boxes and launches recorded.
class ReportTest : public ::testing::Test
{
protected:
    // Initialise leaves two lines in the debug log and none in the error log, so the tests below
    // count debug lines from 2 and error lines from 0. It also forgets which kinds of report were
    // made before, which lets several tests use the same "F" and 1 as their place.
    void SetUp() override
    {
        GetDebug()->Initialise(Dir.Path());
        SetBuildString("1.14"); // as the application hands it over at start-up
    }
    std::vector<std::string> DebugLines() const { return Lines(Dir / "debug/debug.txt"); }
    std::vector<std::string> ErrorLines() const { return Lines(Dir / "debug/errors.txt"); }

    qvtest::TempDir Dir;
    // Answer 1 stands for the second button, "Dismiss" on an assertion's box. The test that mails
    // a report sets it to 0, the first button.
    qvtest::BoxRecorder Boxes{1};
    qvtest::LaunchRecorder Launches;
};
} // namespace

TEST(GDebugEngine, InitialiseStartsBothLogsAfresh)
{
    qvtest::TempDir dir;
    const std::string folder = dir / "user/quorvane3"; // missing parents are made
    // Both logs are given old contents first, so the counts below show that Initialise empties
    // them and does not append.
    ASSERT_TRUE(qvtest::WriteFile(folder + "/debug/errors.txt", "old line\n"));
    ASSERT_TRUE(qvtest::WriteFile(folder + "/debug/debug.txt", "old line\n"));

    GDebugEngine log;
    log.Initialise(folder);
    const auto lines = Lines(folder + "/debug/debug.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(DebugText(lines[0]), "----DEBUG FILE----");
    EXPECT_EQ(DebugText(lines[1]), PlatformUtils::GetOSDetails());
    // The error log is emptied but gets no heading, unlike the debug log.
    EXPECT_EQ(qvtest::ReadFile(folder + "/debug/errors.txt"), "");

    // Line-buffered: a line is on disk as soon as it is written.
    log.DebugOut("hello");
    // The log is still open here; reading the third line back through a second handle shows that
    // no close or explicit flush is needed.
    const auto after = Lines(folder + "/debug/debug.txt");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(DebugText(after[2]), "hello");
}

// Calls made too early must neither crash nor be kept for later. The null PDebugFile shows that no
// file was opened, and the two lines after Initialise are its own, so none of the "early" texts
// was saved up and written then.
TEST(GDebugEngine, NothingIsWrittenBeforeInitialise)
{
    qvtest::TempDir dir;
    GDebugEngine log;
    log.DebugOut("early");
    log.Debug("early %d", 1);
    log.ErrorOut("early"); // no user folder yet: dropped, nothing written anywhere
    EXPECT_EQ(log.PDebugFile, nullptr);
    log.Initialise(dir.Path());
    EXPECT_EQ(Lines(dir / "debug/debug.txt").size(), 2u);
}

TEST(GDebugEngine, LineFormatsAndCuts)
{
    qvtest::TempDir dir;
    GDebugEngine log;
    log.Initialise(dir.Path());
    // Debug and Error format into a bounded line: of 600 characters 511 remain. ErrorOut takes a
    // finished text and writes all 1000 characters, so a long report has to go through it to stay
    // whole.
    log.Debug("%s", std::string(600, 'd').c_str());
    log.Error("%s", std::string(600, 'e').c_str());
    log.Error("value %d", 42);
    log.ErrorOut(std::string(1000, 'o').c_str()); // a whole report: not cut

    const auto debug = Lines(dir / "debug/debug.txt");
    ASSERT_EQ(debug.size(), 3u);
    EXPECT_EQ(DebugText(debug[2]), std::string(511, 'd'));

    const auto errors = Lines(dir / "debug/errors.txt");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(ErrorText(errors[0]), std::string(511, 'e'));
    EXPECT_EQ(ErrorText(errors[1]), "value 42");
    EXPECT_EQ(ErrorText(errors[2]), std::string(1000, 'o'));

    // The date is today's in UTC.
    std::smatch m;
    // Matched again here to reach the date groups. The time is read after the line was written, so
    // a midnight in between could change the day; only the year and month are compared, and those
    // change just at a month's end.
    ASSERT_TRUE(std::regex_match(errors[1], m, kErrorLine));
    const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
    EXPECT_EQ(std::stoi(m[1]), now.Year);
    EXPECT_EQ(std::stoi(m[2]), now.Month);
}

TEST(GDebugEngine, FlagsResetAndShutdown)
{
    qvtest::TempDir dir;
    GDebugEngine log;
    // Flags need no open file, so they can be set before Initialise. A name matches only whole and
    // in the same letter case.
    log.SetFlag("Draw");
    EXPECT_TRUE(log.IsSet("Draw"));
    EXPECT_FALSE(log.IsSet("draw"));
    EXPECT_FALSE(log.IsSet("Dra"));

    log.Initialise(dir.Path());
    log.DebugOut("one");
    // ResetFile throws away what was logged and writes the heading alone, without the system
    // details that Initialise adds. One line is left, not two.
    log.ResetFile();
    auto lines = Lines(dir / "debug/debug.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(DebugText(lines[0]), "----DEBUG FILE----");

    // Shutdown writes its closing line without a time stamp, which is why it is compared as it
    // stands and not through DebugText. A later DebugOut is dropped: the file keeps the heading
    // and the closing line.
    log.Shutdown();
    log.DebugOut("after shutdown");
    lines = Lines(dir / "debug/debug.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "END DEBUG---");
    EXPECT_EQ(log.PDebugFile, nullptr);
}

TEST(GDebugEngine, TwoThreadsNeverMixWithinALine)
{
    qvtest::TempDir dir;
    GDebugEngine log;
    log.Initialise(dir.Path());
    constexpr int kLines = 300;
    // Each thread writes lines of a single repeated letter, so a line that holds both letters, or
    // has a stamp in its middle, can only come from two writes running into each other. The order
    // in which the threads take turns is not checked.
    auto writer = [&log](char c)
    {
        const std::string text(200, c);
        for (int i = 0; i < kLines; ++i)
        {
            log.DebugOut(text.c_str());
            log.ErrorOut(text.c_str());
        }
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();

    const auto debug = Lines(dir / "debug/debug.txt");
    const auto errors = Lines(dir / "debug/errors.txt");
    // Two opening lines and 2 * 300 written ones make 602 in the debug log; the error log has no
    // opening lines and holds 600. A lost line shows here, a mixed one in the loops below.
    ASSERT_EQ(debug.size(), 2u + 2 * kLines);
    ASSERT_EQ(errors.size(), 2u * kLines);
    for (size_t i = 2; i < debug.size(); ++i)
    {
        const std::string text = DebugText(debug[i]);
        ASSERT_TRUE(text == std::string(200, 'a') || text == std::string(200, 'b')) << debug[i];
    }
    for (const std::string& line : errors)
    {
        const std::string text = ErrorText(line);
        ASSERT_TRUE(text == std::string(200, 'a') || text == std::string(200, 'b')) << line;
    }
}

TEST_F(ReportTest, WarningGoesToTheDebugLogOnly)
{
    // The report is put together as text, colon, file, space, line. The third debug line is the
    // warning, after the two from Initialise.
    GWarning("T", "F", 12);
    const auto lines = DebugLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(DebugText(lines[2]), "T:F 12");
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ReportTest, ErrorLogsAndShowsOneButtonBox)
{
    // The log and the box get the same text, and the empty second button makes it a box with one
    // button.
    GError("Unable to find policy: Tax", "SIM_Mission.cpp", 88);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(ErrorText(errors[0]), "Unable to find policy: Tax:SIM_Mission.cpp 88");
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Icon, PlatformUtils::ICON_ERROR);
    EXPECT_EQ(Boxes.Boxes[0].Title, "Error");
    EXPECT_EQ(Boxes.Boxes[0].Text, "Unable to find policy: Tax:SIM_Mission.cpp 88");
    EXPECT_EQ(Boxes.Boxes[0].Button1, "Dismiss");
    EXPECT_EQ(Boxes.Boxes[0].Button2, "");
}

TEST_F(ReportTest, LongErrorLosesFileAndLine)
{
    // Text, file and line share one buffer that keeps 511 characters. The 600 characters of text
    // fill it, so ":F 1" falls off the end in the log and in the box alike.
    GError(std::string(600, 'x').c_str(), "F", 1);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorText(ErrorLines()[0]), std::string(511, 'x'));
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text, std::string(511, 'x'));
}

TEST_F(ReportTest, HoldingAssertionDoesNothing)
{
    GAssert(true, "F", 1, "%s", "never");
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_EQ(DebugLines().size(), 2u);
}

TEST_F(ReportTest, DismissedAssertionLogsTheReportAndSendsNothing)
{
    // The box shows only a general sentence; the details go to BugReport, the global text that is
    // both logged and mailed.
    GAssert(false, "SIM_Policy.cpp", 7, "PCurrent %d", 3);
    EXPECT_STREQ(BugReport, "Assertion failure:filename:SIM_Policy.cpp,linenum:7,build:1.14 -- PCurrent 3");
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    const auto& box = Boxes.Boxes[0];
    EXPECT_EQ(box.Icon, PlatformUtils::ICON_ERROR);
    EXPECT_EQ(box.Title, "Error Occured");
    EXPECT_EQ(box.Text, "An unexpected error occured");
    EXPECT_EQ(box.Button1, "Send Bug Report");
    EXPECT_EQ(box.Button2, "Dismiss");
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorText(ErrorLines()[0]), BugReport);
    EXPECT_TRUE(Launches.Launches.empty());

    Boxes.Answer = -1; // closed without a button, or no box could be shown
    GAssert(false, "F", 8, "again");
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_TRUE(Launches.Launches.empty());
}

// A fault met every frame, or on the worker, reports its kind once in a run, and its box comes
// from the main thread only; the caller goes on at once.
TEST_F(ReportTest, FramePathAndWorkerAssertionsReportEachKindOnceFromTheMainThread)
{
    for (int frame = 0; frame < 50; ++frame)
    {
        EXPECT_FALSE(GAssertOnce(false, "GUI_NeuronGraph.cpp", 58, "val >= rct.top"));
        EXPECT_FALSE(GAssertOnce(false, "GUI_NeuronGraph.cpp", 59, "val <= rct.bottom"));
        EXPECT_TRUE(GAssertOnce(true, "GUI_NeuronGraph.cpp", 60, "never"));
    }
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    ASSERT_EQ(ErrorLines().size(), 2u);
    EXPECT_EQ(ErrorText(ErrorLines()[1]),
              "Assertion failure:filename:GUI_NeuronGraph.cpp,linenum:59,build:1.14 -- val <= rct.bottom");

    // Off the main thread no box stops the worker: each kind's box waits for the main thread.
    // A plain assertion logs every report, a once-only one its first.
    std::thread worker(
        []
        {
            for (int turn = 0; turn < 3; ++turn)
            {
                GAssert(false, "GUI_MusicManager.cpp", 78, "UpdateMood off the main thread");
                GAssertOnce(false, "SIM_Voter.cpp", 9, "pgroup %d", turn);
            }
        });
    worker.join();
    EXPECT_EQ(Boxes.Boxes.size(), 2u);
    // Two lines from the frames, three from the plain assertion and one from the once-only one
    // make 6. The message of the latter changes with each turn, from "pgroup 0" to "pgroup 2", yet
    // it counts as one kind, so the formatted text is not part of what tells kinds apart.
    ASSERT_EQ(ErrorLines().size(), 6u);
    EXPECT_EQ(ErrorText(ErrorLines()[3]),
              "Assertion failure:filename:SIM_Voter.cpp,linenum:9,build:1.14 -- pgroup 0");
    // Shows the two boxes the worker left waiting and empties the queue, so the second call below
    // adds nothing. Showing a box writes no further log line: the count stays at 6.
    GShowPendingAssertions(); // the main thread's next frame
    ASSERT_EQ(Boxes.Boxes.size(), 4u);
    EXPECT_EQ(Boxes.Boxes[3].Title, "Error Occured");
    EXPECT_STREQ(BugReport, "Assertion failure:filename:SIM_Voter.cpp,linenum:9,build:1.14 -- pgroup 0");
    GShowPendingAssertions();
    EXPECT_EQ(Boxes.Boxes.size(), 4u);
    EXPECT_EQ(ErrorLines().size(), 6u);

    // The kind has had its box: on the main thread too it is only logged now.
    GAssert(false, "GUI_MusicManager.cpp", 78, "UpdateMood off the main thread");
    EXPECT_EQ(Boxes.Boxes.size(), 4u);
    EXPECT_EQ(ErrorLines().size(), 7u);
}

// Fifty empty mission folders, one assertion each: one box, naming the first folder, and fifty
// log lines, each naming its own. An error that data repeats without bound behaves alike; past
// the logged repeats only counts are written, and a new run (Initialise) boxes the kind again.
TEST_F(ReportTest, EachKindShowsOneBoxNamingTheFileAndEveryRepeatIsLogged)
{
    const auto folder = [](int i) { return "mods/empty/data/missions/m" + std::to_string(i); };
    for (int i = 0; i < 50; ++i)
    {
        // The folder's scope is open for the assertion, and the script's row is opened inside it
        // for the error. Both end with the turn of the loop, so each report names its own folder.
        const GDataLocation where(folder(i));
        GAssert(false, "SIM_MissionManager.cpp", 32, "!filelist.Filenames.empty()");
        const GDataLocation row(GDataPlace{folder(i) + "/scripts/start.txt", i + 1});
        GErrorOnce("Unknown scripted function", "SIM_Script.cpp", 151);
    }
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    EXPECT_EQ(Boxes.Boxes[0].Title, "Error Occured");
    EXPECT_EQ(Boxes.Boxes[0].Text, "An unexpected error occured (mods/empty/data/missions/m0)");
    EXPECT_EQ(Boxes.Boxes[1].Title, "Error");
    EXPECT_EQ(Boxes.Boxes[1].Text, "Unknown scripted function:SIM_Script.cpp 151 "
                                   "(mods/empty/data/missions/m0/scripts/start.txt, row 1)");
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 100u);
    EXPECT_EQ(ErrorText(errors[98]),
              "Assertion failure:filename:SIM_MissionManager.cpp,linenum:32,build:1.14 -- "
              "!filelist.Filenames.empty() (mods/empty/data/missions/m49)");
    EXPECT_EQ(ErrorText(errors[99]), "Unknown scripted function:SIM_Script.cpp 151 "
                                     "(mods/empty/data/missions/m49/scripts/start.txt, row 50)");
    // The error came after this assertion but left BugReport alone; only assertions fill it.
    EXPECT_STREQ(BugReport, ErrorText(errors[98]).c_str()); // the mail sends the last one

    // A million more: the log keeps the first kLoggedRepeats in full, then counts at each power
    // of two, so the repeats cost neither boxes nor a log of a million lines.
    for (int i = 50; i < 1000000; ++i)
        GErrorOnce("Unknown scripted function", "SIM_Script.cpp", 151);
    EXPECT_EQ(Boxes.Boxes.size(), 2u);
    const auto counted = ErrorLines();
    // 50 more in full, then 128, 256, ..., 524288: 13 count lines.
    ASSERT_EQ(counted.size(), 100u + (kLoggedRepeats - 50) + 13);
    EXPECT_EQ(ErrorText(counted.back()),
              "Unknown scripted function:SIM_Script.cpp 151 [reported 524288 times]");

    // Starting the logs again also clears the memory of kinds already shown. Both kinds get a box
    // once more, 2 + 2 = 4, while the emptied error log holds just the two new lines.
    GetDebug()->Initialise(Dir.Path());
    GErrorOnce("Unknown scripted function", "SIM_Script.cpp", 151);
    GAssertOnce(false, "SIM_MissionManager.cpp", 32, "again");
    EXPECT_EQ(Boxes.Boxes.size(), 4u);
    EXPECT_EQ(ErrorLines().size(), 2u);
}

TEST_F(ReportTest, SendBugReportMailsTheEscapedReportBeforeLoggingIt)
{
    Boxes.Answer = 0;
    // Starts at a number the log cannot have at that moment, so the 0 checked below must have been
    // set by the hook.
    size_t errorLinesAtLaunch = 99;
    PlatformUtils::SetLaunchHook(
        [&](const std::vector<std::string>& argv)
        {
            Launches.Launches.push_back(argv);
            errorLinesAtLaunch = ErrorLines().size();
        });
    GAssert(false, "a b.cpp", 42, "x&y #%d", 5);
    ASSERT_EQ(Launches.Launches.size(), 1u);
    // The report goes into the body of a mail link, so characters with a meaning in a link are
    // escaped: "&" becomes %26 and "#" becomes %23. Left as they are, they would end the body
    // early. Letters, digits, dots and hyphens stay.
    EXPECT_EQ(Launches.Launches[0],
              (std::vector<std::string>{"xdg-open",
                                        std::string("mailto:") + kSupportMailAddress +
                                            "?subject=bugreport&body=Assertion%20failure%3Afilename%3A"
                                            "a%20b.cpp%2Clinenum%3A42%2Cbuild%3A1.14%20--%20x%26y%20%235"}));
    EXPECT_EQ(errorLinesAtLaunch, 0u);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorText(ErrorLines()[0]),
              "Assertion failure:filename:a b.cpp,linenum:42,build:1.14 -- x&y #5");
}

TEST_F(ReportTest, AssertionCutsMessageAndReport)
{
    // The message is cut on its own to 255 characters before it joins the report, so a long
    // message cannot push out the file, line or build.
    GAssert(false, "F", 1, "%s", std::string(300, 'm').c_str());
    EXPECT_EQ(std::string(BugReport),
              "Assertion failure:filename:F,linenum:1,build:1.14 -- " + std::string(255, 'm'));

    const std::string longFile(1000, 'f');
    // The whole report is cut at 1023 characters. The 27 characters up to "filename:" leave room
    // for 996 of the 1000 in the name, so the line, build and message are lost. The log then takes
    // these 1023 characters uncut.
    GAssert(false, longFile.c_str(), 1, "message");
    EXPECT_EQ(std::string(BugReport).size(), 1023u);
    EXPECT_EQ(ErrorText(ErrorLines().back()), std::string(BugReport));
}

TEST_F(ReportTest, AssertionCarriesTheBuildStringAsHandedOver)
{
    const struct
    {
        const char* Given;
        std::string Carried;
    } cases[] = {
        {nullptr, ""},
        {"2.0-beta", "2.0-beta"},
        {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"}, // 31 kept
    };
    for (const auto& c : cases)
    {
        // All three assertions name the same place, so just the first shows a box; BugReport is
        // still written anew for each, which is what is compared.
        SetBuildString(c.Given);
        GAssert(false, "F", 1, "m");
        EXPECT_EQ(std::string(BugReport),
                  "Assertion failure:filename:F,linenum:1,build:" + c.Carried + " -- m");
    }
}

// The macros fill in the caller's file, relative to the source tree, and line.
TEST_F(ReportTest, MacrosNameTheCallersFileInTheTreeAndItsLine)
{
    const std::string file = "tests/engine/core/GDebugEngine_test.cpp";
    // The number is taken one line above the macro, hence the + 1. The macro has to stay on the
    // very next line: anything put between the two, even a remark, breaks the check. The same
    // holds for the two pairs below.
    const int assertLine = __LINE__ + 1;
    G_ASSERT(false, "PCurrent %d", 3);
    EXPECT_EQ(std::string(BugReport), "Assertion failure:filename:" + file + ",linenum:" +
                                          std::to_string(assertLine) + ",build:1.14 -- PCurrent 3");
    const int errorLine = __LINE__ + 1;
    G_ERROR("Unable to find policy: Tax");
    EXPECT_EQ(ErrorText(ErrorLines().back()),
              "Unable to find policy: Tax:" + file + " " + std::to_string(errorLine));
    const int warningLine = __LINE__ + 1;
    G_WARNING("late");
    EXPECT_EQ(DebugText(DebugLines().back()), "late:" + file + " " + std::to_string(warningLine));
}

TEST_F(ReportTest, ReportsDropTheWayUpFromTheBuildFolder)
{
    // Leading "../" and "./" steps are dropped, so a report names a file the same way wherever the
    // build folder lies. A bare ".." has no slash after it and stays.
    const struct
    {
        const char* Given;
        const char* Named;
    } cases[] = {
        {"../../../engine/core/GFile.cpp", "engine/core/GFile.cpp"},
        {"./game/src/sim/SIM_Policy.cpp", "game/src/sim/SIM_Policy.cpp"},
        {"game/src/../x.cpp", "game/src/../x.cpp"}, // only a leading way up goes
        {"..", ".."},
    };
    for (const auto& c : cases)
    {
        GError("t", c.Given, 5);
        EXPECT_EQ(ErrorText(ErrorLines().back()), std::string("t:") + c.Named + " 5") << c.Given;
    }
}
