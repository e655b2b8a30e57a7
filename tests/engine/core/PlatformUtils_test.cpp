// Folders, launching without a shell, message boxes, time parts and the command line.
#include "PlatformUtils.h"

#include "GCommandLine.h"
#include "GUtils.h"
#include "QVPlatformHooks.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

namespace
{
using Argv = std::vector<std::string>;

// Launched programs are not waited for, so the appearance of a file is the only sign that one has
// run. Polls 500 times at 10 ms, about five seconds, before it gives up.
bool WaitForFile(const std::string& path)
{
    for (int i = 0; i < 500; ++i)
    {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

TEST(PlatformLaunch, EmailEscapesSubjectAndBody)
{
    qvtest::LaunchRecorder launches;
    PlatformUtils::LaunchEmail("bug report & more #1?", "line 1\nx=y&z 100%", "help@example.org");
    ASSERT_EQ(launches.Launches.size(), 1u);
    // The whole address is one argument. Signs with a meaning in a link are escaped so that they
    // stay inside their field: an open "&" in the subject would start a new field, and a "#" would
    // cut the rest off. The percent sign of "100%" becomes %25, and blanks become %20, because a
    // plus sign in a mailto link is not read as a blank.
    EXPECT_EQ(launches.Launches[0],
              (Argv{"xdg-open", "mailto:help@example.org?subject=bug%20report%20%26%20more%20%231%3F"
                                "&body=line%201%0Ax%3Dy%26z%20100%25"}));
}

TEST(PlatformLaunch, EmailTextsAreWindows1252AndGoOutAsUtf8)
{
    qvtest::LaunchRecorder launches;
    // The euro sign is 0x80 in the game's texts and e-acute 0xE9.
    LaunchEmail("\x80", "caf\xE9", "a@b.example");
    ASSERT_EQ(launches.Launches.size(), 1u);
    // Byte 0x80 stands for U+20AC in Windows-1252, which is E2 82 AC in UTF-8, and 0xE9 is U+00E9,
    // or C3 A9. The conversion has to come before the escaping, because it is the UTF-8 bytes that
    // are escaped.
    EXPECT_EQ(launches.Launches[0][1], "mailto:a@b.example?subject=%E2%82%AC&body=caf%C3%A9");
}

TEST(PlatformLaunch, ArgumentVectors)
{
    qvtest::LaunchRecorder launches;
    // The blank and the semicolon go through unescaped, as parts of a single argument.
    PlatformUtils::LaunchWebPage("http://example.org/a b;c");
    PlatformUtils::LaunchFile("docs/manual.pdf", true);
    PlatformUtils::LaunchFile("-rf", false); // never read by the opener as an option
    EXPECT_TRUE(PlatformUtils::ApplyPatch("/tmp/patch 1.bin"));
    PlatformUtils::LaunchApplication("/opt/q3/quorvane3", {"-silent"});
    // This call adds nothing to the expected list: eight calls give seven launches. An address
    // that looks like an option is dropped, whereas a file name with a leading dash is still
    // opened, with "./" put in front.
    PlatformUtils::LaunchWebPage("--version");
    // The free functions end in the same argument vectors as the PlatformUtils members.
    LaunchWebPage("http://example.org");
    LaunchFile("x.txt", false);

    const std::vector<Argv> expected = {
        {"xdg-open", "http://example.org/a b;c"},
        {"xdg-open", "docs/manual.pdf"},
        {"xdg-open", "./-rf"},
        {"xdg-open", "/tmp/patch 1.bin"},
        {"/opt/q3/quorvane3", "-silent"},
        {"xdg-open", "http://example.org"},
        {"xdg-open", "x.txt"},
    };
    EXPECT_EQ(launches.Launches, expected);
}

TEST(PlatformLaunch, StartsWithoutAShellAndLeavesNoChild)
{
    qvtest::TempDir dir;
    // A shell would split this name into the files "x" and "y" and a command "z".
    const std::string odd = dir / "x y;z";
    PlatformUtils::LaunchApplication("touch", {odd});
    // The launch does not wait for its program, so the check for "x" makes sense only after the
    // file with the odd name has appeared.
    ASSERT_TRUE(WaitForFile(odd));
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));

    // A program that cannot be started must leave no child behind either, which the check below
    // covers for both launches.
    PlatformUtils::LaunchApplication("/no/such/program", {});
    // The launcher has already reaped its own child; the program runs on under init.
    int status = 0;
    // With no children at all waitpid gives -1 and ECHILD. A child still running would give 0
    // because of WNOHANG, and one that had ended unreaped would give its process id.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(PlatformLaunch, TheStartedProgramHoldsOnlyTheStandardDescriptors)
{
    // A relaunched game must not keep the old one's display connection or audio device.
    qvtest::TempDir dir;
    // dup2 leaves close-on-exec unset on the new descriptor, so a launched program would inherit
    // it unless the launcher closes it.
    const int held = dup2(STDOUT_FILENO, 57); // inherited unless closed on purpose
    ASSERT_EQ(held, 57);
    const std::string listing = dir / "fds.txt";
    const std::string done = dir / "done";
    // The shell lists what it was started with before it opens anything of its own.
    PlatformUtils::LaunchApplication("/bin/sh",
                                     {"-c", "ls /proc/$$/fd > '" + listing + "'; touch '" + done + "'"});
    // Closed only after the launch, because the descriptor has to be open at the moment the
    // program is started.
    close(held);
    // Waits for the second file, not the listing: the shell creates the listing empty before ls
    // fills it, so its existence would not mean that it is complete.
    ASSERT_TRUE(WaitForFile(done));
    const std::string fds = qvtest::ReadFile(listing);
    EXPECT_EQ(fds.find("57"), std::string::npos) << fds;
    // Descriptor 2 has to be listed, otherwise an empty listing would pass the check for 57.
    EXPECT_NE(fds.find("2"), std::string::npos) << fds;
}

TEST(PlatformMessageBox, AsLinesOnStderrABoxTakesItsFirstButton)
{
    setenv("QV_MESSAGE_BOXES", "stderr", 1);
    testing::internal::CaptureStderr();
    const int answer =
        PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error", "Fonts missing", "Quit", "Retry");
    const std::string err = testing::internal::GetCapturedStderr();
    // Removed before the checks so that later tests in the same process do not inherit the
    // setting.
    unsetenv("QV_MESSAGE_BOXES");
    // Answers are button positions counted from 0, so the first button gives 0. The printed line
    // names just that button and leaves out "Retry".
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(err, "Error: Fonts missing [Quit]\n");
}

TEST(PlatformMessageBox, HookRecordsTheBoxAndAnswers)
{
    qvtest::BoxRecorder boxes(0);
    EXPECT_EQ(PlatformUtils::MessageBox(PlatformUtils::ICON_WARNING, "T", "text", "Yes", "No"), 0);
    // The answer can be changed while the recorder is in place, and the next box returns it as it
    // is.
    boxes.Answer = -1;
    EXPECT_EQ(PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "T2", "text2", "OK", ""), -1);
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[0].Icon, PlatformUtils::ICON_WARNING);
    EXPECT_EQ(boxes.Boxes[0].Title, "T");
    EXPECT_EQ(boxes.Boxes[0].Text, "text");
    EXPECT_EQ(boxes.Boxes[0].Button1, "Yes");
    EXPECT_EQ(boxes.Boxes[0].Button2, "No");
    EXPECT_EQ(boxes.Boxes[1].Button2, "");
}

TEST(PlatformMessageBox, WithoutADisplayTheBoxAnswersMinusOne)
{
    // Both variables have to go, since either one could point to a display. The answer -1 differs
    // from every button position, so a caller can tell that nobody chose.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error", "text", "Dismiss", ""), -1);
}

TEST(PlatformFolders, UserFolderFollowsXdg)
{
    // A fixed home folder makes the fallback path predictable on any machine.
    setenv("HOME", "/home/player", 1);
    struct Case
    {
        const char* dataHome; // null: unset
        const char* expected;
    };
    // A trailing slash is cut off, so callers can add one without doubling it. An empty setting
    // counts the same as one that is not set.
    const Case cases[] = {
        {"/data/home/", "/data/home"},
        {"relative/dir", "/home/player/.local/share"}, // not absolute: ignored
        {"", "/home/player/.local/share"},
        {nullptr, "/home/player/.local/share"},
    };
    for (const Case& c : cases)
    {
        // setenv needs a string, so the unset case takes a path of its own.
        if (c.dataHome)
            setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(PlatformUtils::GetUserPersonalDirectory(), c.expected)
            << (c.dataHome ? c.dataHome : "unset");
    }
}

TEST(PlatformFolders, ResourceFolderFromSettingElseBesideTheExecutable)
{
    setenv("QV_RESOURCE_DIR", "/opt/quorvane3/res/", 1);
    EXPECT_EQ(PlatformUtils::GetResourceDirectory(), "/opt/quorvane3/res");

    unsetenv("QV_RESOURCE_DIR");
    // Test programs sit in <build>/tests; the build assembles the resources in <build>/res.
    const auto build = std::filesystem::canonical(QV_BINARY_DIR);
    // Makes the test independent of whether the resources have been assembled yet; a folder that
    // is already there is no error.
    std::filesystem::create_directories(build / "res");
    EXPECT_EQ(PlatformUtils::GetResourceDirectory(), (build / "res").string());
}

TEST(PlatformFolders, SelfAndSystem)
{
    // Ties the test to the name of its own program, so renaming the build target means changing
    // this line too.
    EXPECT_EQ(std::filesystem::path(PlatformUtils::GetSelfExecutable()).filename(), "PlatformUtils_test");
    const std::string os = PlatformUtils::GetOSDetails();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
    EXPECT_EQ(os.find('\n'), std::string::npos);
}

TEST(PlatformTime, PartsMatchTheClockInUtcAndLocalTime)
{
    // The sign in a POSIX zone string counts hours west of UTC, which is why a zone to the east
    // has a minus. The C library takes the new value up with tzset.
    setenv("TZ", "XYZ-5", 1); // five hours east of UTC, no daylight saving
    tzset();
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // The three readings have to fall within one second, because the expected parts are worked
        // out from this one. The time is read again after both samples to confirm it.
        const time_t before = time(nullptr);
        const TimeParts utc = PlatformUtils::GetTimePartsForNow(false);
        const TimeParts local = PlatformUtils::GetTimePartsForNow(true);
        if (time(nullptr) != before) continue; // a second ticked over in between: sample again
        tm expected{};
        gmtime_r(&before, &expected);
        // The C structure counts years from 1900 and months from 0, while TimeParts holds calendar
        // numbers.
        EXPECT_EQ(utc.Year, expected.tm_year + 1900);
        EXPECT_EQ(utc.Month, expected.tm_mon + 1);
        EXPECT_EQ(utc.Day, expected.tm_mday);
        EXPECT_EQ(utc.Hours, expected.tm_hour);
        EXPECT_EQ(utc.Minutes, expected.tm_min);
        EXPECT_EQ(utc.Seconds, expected.tm_sec);
        EXPECT_GE(utc.Milliseconds, 0);
        EXPECT_LE(utc.Milliseconds, 999);
        // The remainder handles the change of day: 22 hours UTC gives 3 hours local. The local
        // date is not compared, since it may already be the next day.
        EXPECT_EQ(local.Hours, (utc.Hours + 5) % 24);
        EXPECT_EQ(local.Minutes, utc.Minutes);
        // One undisturbed attempt is enough; the failure below is reached only when the second
        // changed during all three.
        return;
    }
    FAIL() << "the clock never held still for a second";
}

TEST(GCommandLine, StoresArgumentsWithoutBlanks)
{
    struct Case
    {
        std::vector<const char*> argv;
        bool silent;
    };
    // Blanks are removed inside an argument as well as around it, so " -sil ent " is found as
    // "-silent". The search keeps case and does not depend on the position of the argument.
    const Case cases[] = {
        {{"q3", "-silent"}, true},
        {{"q3", " -sil ent "}, true},
        {{"q3", "-SILENT"}, false},
        {{"q3", "other", "-silent"}, true},
        {{"q3"}, false},
    };
    for (const Case& c : cases)
    {
        GCommandLine line;
        line.Initialise(static_cast<int>(c.argv.size()), const_cast<const char**>(c.argv.data()));
        EXPECT_EQ(line.HasLine("-silent"), c.silent) << c.argv.size();
        EXPECT_FALSE(line.HasLine("q3")); // the program's own name is not stored
        // Every argument after the program name is stored, unknown ones such as "other" included.
        EXPECT_EQ(line.Arguments.size(), c.argv.size() - 1);
    }
    GCommandLine empty;
    // With a count of 0 the array is null, so not even the program name may be read from it.
    empty.Initialise(0, nullptr);
    EXPECT_FALSE(empty.HasLine(""));
    EXPECT_EQ(GGetCommandLine(), GGetCommandLine());
}
