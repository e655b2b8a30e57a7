// The installed game: `cmake --install` of this build into a fresh prefix puts the program, its
// resource folder, the desktop entry and the icon in their places, and the installed program,
// started from an unrelated working folder with no resource folder named, finds everything it
// needs and writes its files only into the XDG user folder.
#include "QVInFolder.h"
#include "QVProcess.h"
#include "QVTestSupport.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr int kTimeoutMs = 120000;

// One install per process, shared by the cases (the resource folder is tens of megabytes).
class InstallTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Prefix = new qvtest::TempDir;
        Install = new qvtest::ProcessResult(qvtest::RunProcess(
            {QV_CMAKE, "--install", QV_BINARY_DIR, "--prefix", Prefix->Path()}, {}, kTimeoutMs));
    }
    static void TearDownTestSuite()
    {
        delete Install;
        delete Prefix;
    }
    void SetUp() override
    {
        ASSERT_FALSE(Install->TimedOut);
        ASSERT_EQ(Install->ExitStatus, 0) << Install->Out << Install->Err;
    }

    static std::string Installed(const std::string& relative) { return *Prefix / relative; }

    static qvtest::TempDir* Prefix;
    static qvtest::ProcessResult* Install;
};
qvtest::TempDir* InstallTest::Prefix = nullptr;
qvtest::ProcessResult* InstallTest::Install = nullptr;

// The value of `key` in the desktop entry's text; empty when absent.
std::string EntryValue(const std::string& entry, const std::string& key)
{
    for (const std::string& line : qvtest::SplitLines(entry))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// Every file under `root` (relative path) with its size and modification time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& root)
{
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files[fs::relative(entry.path(), root).string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                                            entry.last_write_time()};
    return files;
}

// What lies under `root`, relative, one a line.
std::string Listing(const std::string& root)
{
    std::string text;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        text += fs::relative(entry.path(), root).string() + "\n";
    return text;
}

TEST_F(InstallTest, PutsTheProgramItsResourcesTheDesktopEntryAndTheIconInTheirPlaces)
{
    struct stat program = {};
    ASSERT_EQ(stat(Installed("bin/quorvane3").c_str(), &program), 0);
    EXPECT_TRUE(program.st_mode & S_IXUSR);

    // What the build made besides the copy of data/: baked fonts, painted art, synthesised sounds.
    for (const char* file : {"data/strings.ini", "data/fonts/Open Sans Semibold_24.dds.dat",
                             "data/bitmaps/Open Sans Semibold_24.dds", "data/bitmaps/quorvane3_icon.png"})
        EXPECT_TRUE(fs::is_regular_file(Installed(std::string("share/quorvane3/") + file))) << file;
    bool sounds = false;
    for (const auto& entry : fs::recursive_directory_iterator(Installed("share/quorvane3/data/sounds")))
        sounds |= entry.path().extension() == ".ogg";
    EXPECT_TRUE(sounds);

    const std::string entryFile = Installed("share/applications/quorvane3.desktop");
    const std::string entry = qvtest::ReadFile(entryFile);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(EntryValue(entry, "Exec"), "quorvane3"); // the program's name in bin/, found on PATH
    const std::string icon =
        qvtest::ReadFile(Installed("share/icons/hicolor/256x256/apps/" + EntryValue(entry, "Icon") + ".png"));
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(1, 3), "PNG");
    // The header's size fields (big-endian) match the folder the icon is in.
    const auto be32 = [&](size_t at)
    {
        return (uint8_t(icon[at]) << 24) | (uint8_t(icon[at + 1]) << 16) | (uint8_t(icon[at + 2]) << 8) |
               uint8_t(icon[at + 3]);
    };
    EXPECT_EQ(be32(16), 256u);
    EXPECT_EQ(be32(20), 256u);

    if (fs::exists("/usr/bin/desktop-file-validate"))
    {
        const qvtest::ProcessResult check =
            qvtest::RunProcess({"/usr/bin/desktop-file-validate", entryFile}, {}, kTimeoutMs);
        EXPECT_EQ(check.ExitStatus, 0) << check.Out << check.Err;
    }
}

TEST_F(InstallTest, TheInstalledProgramRunsFromAnyFolderAndWritesOnlyIntoTheUserFolder)
{
    qvtest::TempDir work, home, user;
    const auto before = Snapshot(Prefix->Path());
    qvtest::ProcessResult run;
    {
        qvtest::InFolder elsewhere(work.Path());
        ASSERT_TRUE(elsewhere.Ok);
        // No resource folder named: the program finds share/quorvane3 from its own folder.
        const qvtest::EnvChanges env = {{"QV_RESOURCE_DIR", ""},
                                        {"HOME", home.Path()},
                                        {"XDG_DATA_HOME", user.Path()},
                                        {"QV_MESSAGE_BOXES", "stderr"}};
        const std::string log = user / "quorvane3/debug/debug.txt";
        run = qvtest::RunProcess({Installed("bin/quorvane3")}, env, kTimeoutMs,
                                 [&](pid_t pid)
                                 {
                                     if (qvtest::ReadFile(log).find("First frame presented") ==
                                         std::string::npos)
                                         return true;
                                     kill(pid, SIGTERM); // the system's quit request
                                     return false;
                                 });
    }
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err.find("Error"), std::string::npos) << run.Err; // no error box
    EXPECT_EQ(run.Err.find("AddressSanitizer"), std::string::npos) << run.Err;

    EXPECT_TRUE(fs::is_regular_file(user / "quorvane3/prefs.ini"));
    EXPECT_TRUE(fs::is_directory(user / "quorvane3/savegames"));
    EXPECT_TRUE(fs::is_empty(work.Path())) << Listing(work.Path());
    EXPECT_TRUE(Snapshot(Prefix->Path()) == before) << "the installation changed";
    // The home folder stays empty but for the sound server's client cookie, which is not ours.
    fs::remove_all(home / ".config/pulse");
    if (fs::is_directory(home / ".config") && fs::is_empty(home / ".config")) fs::remove(home / ".config");
    EXPECT_TRUE(fs::is_empty(home.Path())) << Listing(home.Path());
}
} // namespace
