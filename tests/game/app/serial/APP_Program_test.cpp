// The real executable: a start that gets as far as the splash and quits cleanly, one that
// reaches the main menu and ends without a leak of ours, start-up failures with their reason
// and status (a start without a display among them), a run on the offscreen driver asked for,
// and the crash log of a fault sent from outside.
#include "QVProcess.h"
#include "QVTestSupport.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace
{
const std::string kProgram = QV_BINARY_DIR "/game/quorvane3";
const std::string kResources = QV_BINARY_DIR "/res";
constexpr int kTimeoutMs = 60000;
// GCC names the AddressSanitizer build by a macro, Clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QV_TEST_ASAN)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

class ProgramTest : public ::testing::Test
{
protected:
    std::string User() const { return Home / "quorvane3"; }
    std::string DebugLog() const { return qvtest::ReadFile(User() + "/debug/debug.txt"); }
    bool FirstFrameShown() const { return DebugLog().find("First frame presented") != std::string::npos; }

    // Runs the program; once its first frame is up (or the debug log holds `awaited`),
    // `signal` is sent to it.
    qvtest::ProcessResult Run(int signal, const qvtest::EnvChanges& extra = {},
                              const std::vector<std::string>& args = {}, const std::string& awaited = {})
    {
        qvtest::EnvChanges env = {
            {"XDG_DATA_HOME", Home.Path()}, {"QV_RESOURCE_DIR", kResources}, {"QV_MESSAGE_BOXES", "stderr"}};
        env.insert(env.end(), extra.begin(), extra.end());
        std::vector<std::string> argv{kProgram};
        argv.insert(argv.end(), args.begin(), args.end());
        return qvtest::RunProcess(argv, env, kTimeoutMs,
                                  [&](pid_t pid)
                                  {
                                      if (!FirstFrameShown()) return true;
                                      if (!awaited.empty() && DebugLog().find(awaited) == std::string::npos)
                                          return true;
                                      kill(pid, signal);
                                      return false;
                                  });
    }

    qvtest::TempDir Home;
};

// No sanitizer report, no error box.
void ExpectCleanStderr(const std::string& err)
{
    EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;
}

TEST_F(ProgramTest, StartsOnTheSplashAndAQuitRequestEndsItWithStatusZero)
{
    // SIGTERM is the system's quit request: SDL turns it into the quit event.
    const qvtest::ProcessResult run = Run(SIGTERM);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.Signal, 0);
    EXPECT_EQ(run.ExitStatus, 0);
    ExpectCleanStderr(run.Err);
    EXPECT_TRUE(std::filesystem::exists(User() + "/prefs.ini"));
    EXPECT_FALSE(std::filesystem::exists(User() + "/firstruncrash.txt")); // drawing started
    const std::string log = DebugLog();
    EXPECT_LT(log.find("First frame presented"), log.find("GEngine Released"));
}

// The splash hands over to the main menu on its own; the system's quit request there runs
// the release. Under LeakSanitizer (other libraries' leaks suppressed, the OpenGL driver kept
// mapped so they match) every texture, font and sound of ours has to be freed by then, and
// the sound service is a real one that plays into nothing.
TEST_F(ProgramTest, QuitAtTheMainMenuEndsWithoutALeakOfOurs)
{
    if (!kAddressSanitizer) GTEST_SKIP() << "leaks are checked in the sanitizer build";
    const qvtest::EnvChanges leakChecks = {
        {"ASAN_OPTIONS", "detect_leaks=1:verify_asan_link_order=0"},
        {"LSAN_OPTIONS", "suppressions=" QV_SOURCE_DIR "/tests/support/leaks.supp"},
        {"LD_PRELOAD", QV_BINARY_DIR "/tests/libqv_keeploaded.so"},
        {"ALSOFT_DRIVERS", "null"},
        {"ALSOFT_CONF", ""}};
    const qvtest::ProcessResult run = Run(SIGTERM, leakChecks, {}, "Game mode 2\n");
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.Signal, 0);
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err.find("LeakSanitizer"), std::string::npos) << run.Err;
    ExpectCleanStderr(run.Err);
    const std::string log = DebugLog();
    EXPECT_NE(log.find("Finished Initialising Sound Engine"), std::string::npos);
    EXPECT_LT(log.find("Game mode 2\n"), log.find("GEngine Released"));
}

TEST_F(ProgramTest, ASegmentationFaultSignalWritesTheCrashLogAndEndsTheProgram)
{
    const qvtest::ProcessResult run = Run(SIGSEGV);
    EXPECT_EQ(run.Signal, SIGSEGV);
    EXPECT_NE(run.Err.find("Quorvane3 has unexpectedly encountered a fatal error."), std::string::npos)
        << run.Err;
    EXPECT_EQ(qvtest::ReadFile(User() + "/crash.log").rfind("Crash Log: Quorvane3 for Linux\n\n", 0), 0u);
}

TEST_F(ProgramTest, AFailedStartGivesItsReasonOnStderrAndStatusOne)
{
    // A resource folder whose fonts are missing: everything else of the build's.
    qvtest::TempDir broken;
    std::filesystem::create_directories(broken / "data/fonts");
    for (const auto& entry : std::filesystem::directory_iterator(kResources + "/data"))
        if (entry.path().filename() != "fonts")
            std::filesystem::create_symlink(entry.path(),
                                            broken / ("data/" + entry.path().filename().string()));

    struct Case
    {
        const char* Name;
        qvtest::EnvChanges Env;
        const char* Reason;
    };
    const Case cases[] = {
        {"missing fonts",
         {{"QV_RESOURCE_DIR", broken.Path()}},
         "Error: Detected corrupted or missing files in install. Please reinstall Quorvane 3 to repair. "
         "[Quit]"},
        {"no display, X asked for", {{"DISPLAY", ""}}, "quorvane3: cannot start video"},
        // A remote shell: SDL would fall back on a driver that shows nothing, and the game
        // would sit unseen at the main menu until killed (the run below kills it at its
        // first frame, which then fails the status).
        {"no display at all",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
         "quorvane3: cannot start video: no display"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto start = std::chrono::steady_clock::now();
        const qvtest::ProcessResult run = Run(SIGKILL, c.Env);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(run.TimedOut);
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("AddressSanitizer"), std::string::npos) << run.Err;
        if (std::string(c.Name).rfind("no display", 0) == 0)
        {
            EXPECT_LT(took, std::chrono::seconds(5)) << "a start without a display ends at once";
        }
    }
}

// Asked for by name, SDL's offscreen driver runs the game without a display (as a script may
// want): to its first frame, and a quit request ends it with status 0.
TEST_F(ProgramTest, TheOffscreenDriverAskedForRunsWithoutADisplay)
{
    const qvtest::ProcessResult run =
        Run(SIGTERM, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.Signal, 0);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(FirstFrameShown());
    ExpectCleanStderr(run.Err);
}
} // namespace
