// The mod registry over fixture mods: scan order, "mod_status.ini", descriptions in archives,
// importing dropped archives and the import queue while a worker job runs.
#include "app_modsupport.h"

#include "APP_WorkshopPacker.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GFile.h"
#include "PlatformUtils.h"
#include "QVTestSupport.h"
#include "QVZipWriter.h"
#include "SIM_ThreadManager.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string Fixture(const std::string& relative)
{
    return qvtest::FixturePath("mods/" + relative);
}

std::string RealPathOf(const std::string& path)
{
    return fs::canonical(path).string();
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Folder mods come in the order the system lists "data/mods", which is not sorted; sort that
// leading group so that lists compare exactly while the later groups keep their order.
std::vector<std::string> SortFolderMods(std::vector<std::string> list)
{
    auto end =
        std::find_if(list.begin(), list.end(), [](const std::string& s) { return s.rfind("data/", 0) != 0; });
    std::sort(list.begin(), end);
    return list;
}

// One mod of the fixture installation and user folder.
struct Mod
{
    std::string Name;        // the description's "name"
    std::string Folder;      // its entry in ModPaths when enabled
    std::string Description; // its entry in ModConfigFiles
};

// A fresh installation and user folder built from tests/fixtures/mods: two folder mods and two
// archives in the installation, two archives in the user's mods folder. The working folder and
// the resource folder are the installation, as at start-up.
class Installation
{
public:
    Installation()
    {
        fs::copy(Fixture("install"), Install, fs::copy_options::recursive);
        fs::create_directories(User + "/mods");
        fs::copy(Fixture("user/mods"), User + "/mods", fs::copy_options::recursive);
        setenv("QV_RESOURCE_DIR", Install.c_str(), 1);
        PlatformUtils::SetWorkingDir(Install);
        GetGame()->SetUserFolder(User);
        GetDebug()->Initialise(User);
        GEngine::GetEngine()->TextureFolders.clear();
    }
    ~Installation() { PlatformUtils::SetWorkingDir("/"); }

    std::string Installed(const std::string& archive) const { return Install + "/data/mods/" + archive; }
    std::string UserMod(const std::string& archive) const { return User + "/mods/" + archive; }
    std::string StatusFile() const { return User + "/mod_status.ini"; }
    std::string DebugLog() const { return qvtest::ReadFile(User + "/debug/debug.txt"); }

    // Every fixture mod in scan order: folder mods (sorted), installed archives, user archives.
    std::vector<Mod> Mods() const
    {
        return {
            {"Alpha", "data/mods/alpha", "data/mods/alpha.txt"},
            {"Beta", "data/mods/beta", "data/mods/beta.txt"},
            {"Omega", Installed("omega.zip") + "/data/mods/omega",
             Installed("omega.zip") + "/data/mods/omega.txt"},
            {"Gamma", Installed("gamma.qvmod") + "/data/mods/gamma",
             Installed("gamma.qvmod") + "/data/mods/gamma.txt"},
            {"Delta", UserMod("delta.zip") + "/data/mods/delta",
             UserMod("delta.zip") + "/data/mods/delta.txt"},
            {"Kappa", UserMod("kappa.qvmod") + "/data/mods/kappa",
             UserMod("kappa.qvmod") + "/data/mods/kappa.txt"},
        };
    }
    std::vector<std::string> Folders(const std::vector<std::string>& disabled = {}) const
    {
        std::vector<std::string> folders;
        for (const Mod& mod : Mods())
            if (!Contains(disabled, mod.Name)) folders.push_back(mod.Folder);
        return folders;
    }
    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> descriptions;
        for (const Mod& mod : Mods())
            descriptions.push_back(mod.Description);
        return descriptions;
    }
    // Names in the user's mods folder that begin with "." (left-over temporary copies).
    std::vector<std::string> HiddenUserFiles() const
    {
        std::vector<std::string> hidden;
        for (const auto& entry : fs::directory_iterator(User + "/mods"))
            if (entry.path().filename().string()[0] == '.')
                hidden.push_back(entry.path().filename().string());
        return hidden;
    }

    qvtest::TempDir Root;
    const std::string Install = Root / "install";
    const std::string User = Root / "user";
};

class ModSupportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SIM_GetThreadManager()->BRunning = false;
        PlatformUtils::SetMessageBoxHook(
            [this](const PlatformUtils::MessageBoxRequest& box)
            {
                Boxes.push_back(box);
                return 1; // "Dismiss" for an assertion; no mail is sent
            });
    }
    void TearDown() override
    {
        PlatformUtils::SetMessageBoxHook(nullptr);
        SIM_GetThreadManager()->BRunning = false;
    }

    std::vector<PlatformUtils::MessageBoxRequest> Boxes;
};

TEST_F(ModSupportTest, ScanListsFolderModsThenInstalledArchivesThenUserArchives)
{
    Installation disk;
    APP_ModSupport mods;

    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders());
    EXPECT_EQ(SortFolderMods(mods.ModConfigFiles), disk.Descriptions());
    EXPECT_TRUE(mods.DisabledMods.empty());

    // Every folder leads to the mod's content, also through an archive, and its bitmaps (with
    // their subfolders) are in the texture search.
    const std::vector<std::string>& textures = GEngine::GetEngine()->TextureFolders;
    for (const Mod& mod : disk.Mods())
    {
        SCOPED_TRACE(mod.Name);
        const std::string bitmaps = mod.Folder + "/data/bitmaps";
        std::string badge = mod.Name;
        badge[0] = char(tolower(badge[0]));
        EXPECT_TRUE(GFile::FileExists(bitmaps + "/" + badge + "_badge.png"));
        EXPECT_TRUE(Contains(textures, bitmaps));
    }
    EXPECT_TRUE(Contains(textures, "data/mods/alpha/data/bitmaps/icons"));

    // The process-wide registry scans the same disk.
    EXPECT_EQ(APP_GetModSupport(), APP_GetModSupport());
    EXPECT_EQ(APP_GetModSupport()->ModPaths, mods.ModPaths);
}

TEST_F(ModSupportTest, ArchiveExtensionsInCapitalsAreFoundAndRead)
{
    Installation disk;
    fs::rename(disk.UserMod("delta.zip"), disk.UserMod("Delta.ZIP"));
    fs::rename(disk.UserMod("kappa.qvmod"), disk.UserMod("KAPPA.QVMOD"));
    APP_ModSupport mods;

    const std::vector<std::string> user(mods.ModPaths.end() - 2, mods.ModPaths.end());
    EXPECT_EQ(user, (std::vector<std::string>{disk.UserMod("Delta.ZIP") + "/data/mods/delta",
                                              disk.UserMod("KAPPA.QVMOD") + "/data/mods/kappa"}));
    EXPECT_TRUE(GFile::FileExists(user[0] + "/data/bitmaps/delta_badge.png"));
    EXPECT_TRUE(GFile::FileExists(user[1] + "/data/bitmaps/kappa_badge.png"));
}

TEST_F(ModSupportTest, NoModsAnywhereLeavesEveryListEmpty)
{
    Installation disk;
    fs::remove_all(disk.Install + "/data/mods");
    fs::remove_all(disk.User + "/mods");
    APP_ModSupport mods;
    EXPECT_TRUE(mods.ModPaths.empty());
    EXPECT_TRUE(mods.ModConfigFiles.empty());
    EXPECT_TRUE(mods.DisabledMods.empty());
    EXPECT_TRUE(GEngine::GetEngine()->TextureFolders.empty());
}

TEST_F(ModSupportTest, StatusFileDisablesByExactName)
{
    struct Case
    {
        const char* Name;
        const char* Status; // null: no file
        std::vector<std::string> Disabled;
        std::vector<std::string> Off; // the mods that must be missing
    };
    const std::vector<Case> cases = {
        {"no status file", nullptr, {}, {}},
        {"a folder mod, blanks around its name", "[config]\n   Alpha  \t\n", {"Alpha"}, {"Alpha"}},
        {"archive mods of both folders", "[config]\nGamma\nDelta\n", {"Gamma", "Delta"}, {"Gamma", "Delta"}},
        {"names compare with case", "[config]\nalpha\n", {"alpha"}, {}},
        {"a key counts before its '='", "[config]\nKappa = yes\n", {"Kappa"}, {"Kappa"}},
        {"empty lines are skipped", "[config]\n\nOmega\n\n", {"Omega"}, {"Omega"}},
        {"the section ends at the next header", "[config]\nBeta\n[other]\nOmega\n", {"Beta"}, {"Beta"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Installation disk;
        if (c.Status)
        {
            ASSERT_TRUE(qvtest::WriteFile(disk.StatusFile(), c.Status));
        }

        APP_ModSupport mods;
        EXPECT_EQ(std::vector<std::string>(mods.DisabledMods.begin(), mods.DisabledMods.end()), c.Disabled);
        EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders(c.Off));
        // A disabled mod is still listed (the mods screen shows it as disabled) but adds no
        // texture folder.
        EXPECT_EQ(SortFolderMods(mods.ModConfigFiles), disk.Descriptions());
        for (const Mod& mod : disk.Mods())
        {
            SCOPED_TRACE(mod.Name);
            EXPECT_EQ(Contains(GEngine::GetEngine()->TextureFolders, mod.Folder + "/data/bitmaps"),
                      !Contains(c.Off, mod.Name));
            EXPECT_EQ(mods.IsEnabled(mod.Name), !Contains(c.Off, mod.Name));
        }
    }
}

TEST_F(ModSupportTest, DisableAndEnableRoundTripTheStatusFile)
{
    Installation disk;
    APP_ModSupport mods;

    mods.DisableMod("Gamma");
    mods.DisableMod("Beta");
    EXPECT_EQ(qvtest::ReadFile(disk.StatusFile()), "[config]\nGamma\nBeta\n\n");
    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders({"Gamma", "Beta"}));
    EXPECT_EQ(SortFolderMods(mods.ModConfigFiles), disk.Descriptions());

    // A name already disabled neither writes the file nor rescans: the marker stays and an
    // archive added meanwhile is not found.
    const std::string marker = "[config]\nGamma\nBeta\n// untouched\n";
    qvtest::WriteFile(disk.StatusFile(), marker);
    fs::copy_file(Fixture("dropped/epsilon.qvmod"), disk.UserMod("epsilon.qvmod"));
    mods.DisableMod("Beta");
    mods.EnableMod("Nobody");
    EXPECT_EQ(qvtest::ReadFile(disk.StatusFile()), marker);
    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders({"Gamma", "Beta"}));

    // Enabling them again leaves only the header, and the rescan finds the new archive.
    mods.EnableMod("Beta");
    mods.EnableMod("Gamma");
    EXPECT_EQ(qvtest::ReadFile(disk.StatusFile()), "[config]\n\n");
    std::vector<std::string> all = disk.Folders();
    all.push_back(disk.UserMod("epsilon.qvmod") + "/data/mods/epsilon");
    EXPECT_EQ(SortFolderMods(mods.ModPaths), all);
    EXPECT_TRUE(mods.DisabledMods.empty());
}

// A pack made by the game's own packer and unpacked into the user's mods folder is a mod there:
// listed after the installation's folder mods, its content read from below the user's folder,
// and switched off and on like any other.
TEST_F(ModSupportTest, PackUnpackedIntoTheUserModsFolderIsAFolderMod)
{
    Installation disk;
    qvtest::TempDir author;
    ASSERT_TRUE(qvtest::WriteFile(author.Path() + "/data/mods/zeta/data/bitmaps/zeta_badge.png", "badge"));
    PlatformUtils::SetWorkingDir(author.Path());
    APP_WorkshopPacker packer;
    const std::string pack = packer.PackFolder("data/mods/zeta", "Zeta", "A packed mod.", "Ana");
    PlatformUtils::SetWorkingDir(disk.Install);
    ASSERT_NE(pack, "");
    ASSERT_TRUE(packer.UnPackFile(pack, GetGame()->ModFolder));

    APP_ModSupport mods;
    const std::string folder = disk.User + "/mods/data/mods/zeta";
    std::vector<std::string> expected = disk.Folders();
    expected.insert(expected.begin() + 2, folder); // after the installation's two folder mods
    EXPECT_EQ(SortFolderMods(mods.ModPaths), expected);
    EXPECT_TRUE(Contains(mods.ModConfigFiles, disk.User + "/mods/data/mods/zeta.txt"));
    EXPECT_EQ(qvtest::ReadFile(folder + "/data/bitmaps/zeta_badge.png"), "badge");
    EXPECT_TRUE(Contains(GEngine::GetEngine()->TextureFolders, folder + "/data/bitmaps"));

    mods.DisableMod("Zeta");
    EXPECT_FALSE(Contains(mods.ModPaths, folder));
    EXPECT_TRUE(Contains(mods.ModConfigFiles, disk.User + "/mods/data/mods/zeta.txt"));
    mods.EnableMod("Zeta");
    EXPECT_TRUE(Contains(mods.ModPaths, folder));
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(ModSupportTest, OneNameDisablesEveryDescriptionThatCarriesIt)
{
    Installation disk;
    qvtest::WriteFile(disk.Install + "/data/mods/alpha_again.txt",
                      "[config]\nname = Alpha\npath = data/mods/beta\n");
    qvtest::WriteFile(disk.Install + "/data/mods/loose.txt", "no config section here\n");
    APP_ModSupport mods;
    EXPECT_EQ(mods.ModConfigFiles.size(), 8u);

    mods.DisableMod("Alpha");
    EXPECT_FALSE(Contains(mods.ModPaths, "data/mods/alpha"));
    EXPECT_EQ(std::count(mods.ModPaths.begin(), mods.ModPaths.end(), "data/mods/beta"), 1);
    // A description without a "config" section is a mod with an empty name and folder.
    EXPECT_TRUE(Contains(mods.ModConfigFiles, "data/mods/loose.txt"));
    EXPECT_TRUE(Contains(mods.ModPaths, ""));
    EXPECT_EQ(mods.ModConfigFiles.size(), 8u);
}

TEST_F(ModSupportTest, DescriptionIsTheFirstTxtEntryBelowDataMods)
{
    Installation disk;
    APP_ModSupport mods;
    struct Case
    {
        const char* Name;
        std::string Archive;
        std::string Entry; // "" when the archive has no description
    };
    const std::vector<Case> cases = {
        {"first in directory order, not by name", Fixture("archives/twodesc.zip"), "data/mods/b_first.txt"},
        {"folder part in capitals", Fixture("archives/capsfolder.zip"), "DATA/MODS/caps.txt"},
        {"extension in capitals", Fixture("archives/capsext.zip"), ""},
        {"no description", Fixture("archives/nodesc.zip"), ""},
        {"not an archive", Fixture("dropped/picture.png"), ""},
        {"no such file", disk.User + "/nowhere.zip", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(mods.CheckZIPMod(c.Archive), c.Entry.empty() ? "" : c.Archive + "/" + c.Entry);
    }

    // An archive without a description is logged and not registered at all.
    const size_t listed = mods.ModConfigFiles.size();
    mods.AddZIPMod(Fixture("archives/nodesc.zip"));
    EXPECT_EQ(mods.ModConfigFiles.size(), listed);
    EXPECT_NE(disk.DebugLog().find("No mod config text file found in " + Fixture("archives/nodesc.zip") +
                                   "/data/mods"),
              std::string::npos);
}

TEST_F(ModSupportTest, DroppedFilesAreImportedIntoTheUserModsFolder)
{
    struct Case
    {
        const char* Name;
        std::string Dropped; // a fixture path, or a name in the user's mods folder when Own is set
        bool Own;
        std::string SavedAs; // name in the user's mods folder
        bool Result;
        std::string NewFolder; // folder appended to ModPaths, relative to the saved archive
    };
    const std::vector<Case> cases = {
        {"an archive from elsewhere", Fixture("dropped/epsilon.qvmod"), false, "epsilon.qvmod", true,
         "/data/mods/epsilon"},
        {"an image", Fixture("dropped/picture.png"), false, "picture.png", false, ""},
        {"an archive without description", Fixture("dropped/nodesc.zip"), false, "nodesc.zip", false, ""},
        {"an archive already in the mods folder", "delta.zip", true, "delta.zip", true, "/data/mods/delta"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Installation disk;
        APP_ModSupport mods;
        const std::string dropped = c.Own ? disk.UserMod(c.Dropped) : c.Dropped;
        const std::string bytes = qvtest::ReadFile(dropped);
        const std::string saved = disk.UserMod(c.SavedAs);

        EXPECT_EQ(mods.HotAddMod(dropped), c.Result);
        EXPECT_TRUE(disk.HiddenUserFiles().empty());
        if (!c.Result)
        {
            EXPECT_FALSE(fs::exists(saved));
            EXPECT_NE(disk.DebugLog().find("not a proper mod zip: " + dropped), std::string::npos);
            EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders());
            continue;
        }
        EXPECT_EQ(qvtest::ReadFile(saved), bytes);
        EXPECT_EQ(std::count(mods.ModPaths.begin(), mods.ModPaths.end(), saved + c.NewFolder), 1);
        EXPECT_TRUE(Contains(GEngine::GetEngine()->TextureFolders, saved + c.NewFolder + "/data/bitmaps"));
    }
}

TEST_F(ModSupportTest, ImportReplacesAnArchiveOfTheSameNameWithoutListingItTwice)
{
    Installation disk;
    APP_ModSupport mods;
    qvtest::TempDir elsewhere;
    const std::string dropped = elsewhere / "delta.zip"; // holds the Epsilon mod
    fs::copy_file(Fixture("dropped/epsilon.qvmod"), dropped);

    EXPECT_TRUE(mods.HotAddMod(dropped));
    EXPECT_EQ(qvtest::ReadFile(disk.UserMod("delta.zip")), qvtest::ReadFile(dropped));
    EXPECT_FALSE(Contains(mods.ModPaths, disk.UserMod("delta.zip") + "/data/mods/delta"));
    EXPECT_EQ(std::count(mods.ModPaths.begin(), mods.ModPaths.end(),
                         disk.UserMod("delta.zip") + "/data/mods/epsilon"),
              1);
    EXPECT_EQ(mods.ModPaths.size(), disk.Folders().size());
}

TEST_F(ModSupportTest, ImportedModWithADisabledNameStaysDisabled)
{
    Installation disk;
    qvtest::WriteFile(disk.StatusFile(), "[config]\nEpsilon\n");
    APP_ModSupport mods;
    EXPECT_TRUE(mods.HotAddMod(Fixture("dropped/epsilon.qvmod")));
    EXPECT_TRUE(Contains(mods.ModConfigFiles, disk.UserMod("epsilon.qvmod") + "/data/mods/epsilon.txt"));
    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders());
}

TEST_F(ModSupportTest, FilesDroppedDuringAJobAreImportedOnceItHasEnded)
{
    Installation disk;
    APP_ModSupport mods;
    const std::vector<std::string> before = mods.ModPaths;

    SIM_GetThreadManager()->BRunning = true;
    EXPECT_TRUE(mods.HotAddMod(Fixture("dropped/epsilon.qvmod")));
    EXPECT_TRUE(mods.HotAddMod(Fixture("dropped/picture.png")));
    mods.ProcessPendingImports(); // a frame while the job still runs
    EXPECT_EQ(mods.ModPaths, before);
    EXPECT_FALSE(fs::exists(disk.UserMod("epsilon.qvmod")));
    EXPECT_EQ(mods.PendingImports.size(), 2u);
    EXPECT_TRUE(Boxes.empty());

    SIM_GetThreadManager()->BRunning = false;
    mods.ProcessPendingImports();
    EXPECT_TRUE(mods.PendingImports.empty());
    EXPECT_TRUE(fs::exists(disk.UserMod("epsilon.qvmod")));
    EXPECT_EQ(mods.ModPaths.back(), disk.UserMod("epsilon.qvmod") + "/data/mods/epsilon");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Icon, PlatformUtils::ICON_WARNING);
    EXPECT_EQ(Boxes[0].Title, "Importing mod failed");
    EXPECT_EQ(Boxes[0].Text, "Importing qvmod picture.png failed");

    mods.ProcessPendingImports(); // nothing left to do
    EXPECT_EQ(Boxes.size(), 1u);

    // The failure box names the base name, whichever separator the path uses.
    APP_ModSupport::ShowImportFailedBox("C:\\drops\\old.qvmod");
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Text, "Importing qvmod old.qvmod failed");
}

TEST_F(ModSupportTest, ListingHelpersWalkEveryModFolderInOrder)
{
    Installation disk;
    APP_ModSupport mods;

    GFileList files;
    files.BFullPath = true;
    char filePattern[] = "data/bitmaps/*.png";
    mods.AddFiles(&files, filePattern);
    std::vector<std::string> expected;
    for (const std::string& folder : mods.ModPaths)
    {
        std::string name = folder.substr(folder.rfind('/') + 1);
        expected.push_back(folder + "/data/bitmaps/" + name + "_badge.png");
    }
    EXPECT_EQ(files.Files, expected);

    GFileList folders;
    char folderPattern[] = "data/*.*";
    mods.AddDirectories(&folders, folderPattern);
    EXPECT_EQ(folders.Files, std::vector<std::string>(mods.ModPaths.size(), "bitmaps"));

    mods.AddFiles(nullptr, filePattern);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Title, "Error Occured");
    EXPECT_NE(qvtest::ReadFile(disk.User + "/debug/errors.txt").find("-- plist"), std::string::npos);
}
// Mods holding a file larger than its kind's bound, or files each within their bounds that
// together pass a mod's, beside the fixture's good ones: the archives are a few kilobytes that
// inflate far past their bounds, the folder mods' textures are sparse.
TEST_F(ModSupportTest, AModWithAFilePastItsBoundIsRefusedAtTheScanWithOneReport)
{
    Installation disk;
    constexpr uint64_t kInflated = 64 * 1024 * 1024; // "k=v" lines, against a description's 64 KiB
    const std::string description = disk.UserMod("huge.qvmod") + "/data/mods/huge.txt";
    ASSERT_TRUE(qvtest::WriteZip(disk.UserMod("huge.qvmod"), {{"data/mods/huge.txt", "k=v\n", kInflated}}));
    // A description within its bound and a later member past its own.
    ASSERT_TRUE(
        qvtest::WriteZip(disk.Installed("loud.zip"),
                         {{"data/mods/loud.txt", "[config]\nname = Loud\npath = data/mods/loud\n"},
                          {"data/mods/loud/data/sounds/roar.ogg", "roar", GFile::kMaxSoundBytes + 1}}));
    ASSERT_TRUE(qvtest::WriteFile(disk.Install + "/data/mods/wide.txt",
                                  "[config]\nname = Wide\npath = data/mods/wide\n"));
    const std::string texture = disk.Install + "/data/mods/wide/data/bitmaps/wide.dds";
    ASSERT_TRUE(qvtest::WriteFile(texture, ""));
    ASSERT_EQ(truncate(texture.c_str(), GFile::kMaxTextureBytes + 1), 0);
    // Event files of 16 MiB each, one more than a mod's bound takes.
    std::vector<qvtest::ZipMember> flood{{"data/mods/flood.txt", "[config]\nname = Flood\npath = flood\n"}};
    for (int64_t i = 0; i <= GFile::kMaxArchiveBytes / GFile::kMaxTableBytes; ++i)
        flood.push_back({"flood/data/simulation/events/e" + std::to_string(i) + ".txt", "\n",
                         static_cast<uint64_t>(GFile::kMaxTableBytes)});
    ASSERT_TRUE(qvtest::WriteZip(disk.UserMod("flood.zip"), flood));
    ASSERT_TRUE(qvtest::WriteFile(disk.Install + "/data/mods/sparse.txt",
                                  "[config]\nname = Sparse\npath = data/mods/sparse\n"));
    for (int64_t i = 0; i <= GFile::kMaxArchiveBytes / GFile::kMaxTextureBytes; ++i)
    {
        const std::string part =
            disk.Install + "/data/mods/sparse/data/bitmaps/s" + std::to_string(i) + ".dds";
        ASSERT_TRUE(qvtest::WriteFile(part, ""));
        ASSERT_EQ(truncate(part.c_str(), GFile::kMaxTextureBytes), 0);
    }
    ASSERT_LT(fs::file_size(disk.UserMod("huge.qvmod")) + fs::file_size(disk.Installed("loud.zip")) +
                  fs::file_size(disk.UserMod("flood.zip")),
              1024u * 1024);

    APP_ModSupport mods;
    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders()) << "the good mods load, the refused ones not";
    EXPECT_EQ(SortFolderMods(mods.ModConfigFiles), disk.Descriptions());
    struct Refusal
    {
        std::string Mod;
        std::string File;
        std::string Problem;
    };
    const auto larger = [](int64_t bound) { return "is larger than " + std::to_string(bound) + " bytes"; };
    const std::string all = std::to_string(GFile::kMaxArchiveBytes) + " bytes in all";
    const std::vector<Refusal> refusals{
        {"wide.txt", "data/mods/wide/data/bitmaps/wide.dds", larger(GFile::kMaxTextureBytes)},
        {"sparse.txt", "data/mods/sparse", "holds more than " + all},
        {"loud.zip", disk.Installed("loud.zip") + "/data/mods/loud/data/sounds/roar.ogg",
         larger(GFile::kMaxSoundBytes)},
        {"huge.qvmod", description, larger(GFile::kMaxDescriptionBytes)},
        {"flood.zip", disk.UserMod("flood.zip"), "inflates to more than " + all},
    };
    ASSERT_EQ(Boxes.size(), refusals.size());
    for (const Refusal& r : refusals)
    {
        const std::string text = "Mod " + r.Mod + " not loaded: " + r.File + " " + r.Problem;
        EXPECT_EQ(std::count_if(Boxes.begin(), Boxes.end(),
                                [&](const PlatformUtils::MessageBoxRequest& box)
                                { return box.Title == "Error" && box.Text.rfind(text, 0) == 0; }),
                  1)
            << text;
    }

    // A rescan refuses them again without another report; a dropped copy is not imported.
    mods.Refresh();
    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders());
    EXPECT_EQ(Boxes.size(), refusals.size());
    const std::string dropped = disk.Root / "drop/huge.qvmod";
    fs::create_directories(disk.Root / "drop");
    fs::copy(disk.UserMod("huge.qvmod"), dropped);
    fs::remove(disk.UserMod("huge.qvmod"));
    EXPECT_FALSE(mods.HotAddMod(dropped));
    EXPECT_FALSE(fs::exists(disk.UserMod("huge.qvmod")));
    EXPECT_EQ(SortFolderMods(mods.ModPaths), disk.Folders());
}

// Mods the loaders could not read safely, beside the fixture's good ones: FIFOs that would block
// their reader, links that lead out of the mods folders, paths that climb to the root. Each is
// refused at the scan with one report naming the file, and the scan itself never waits.
TEST_F(ModSupportTest, AModWhoseFilesLeadOutOfTheModsFoldersOrAreNoRegularFilesIsRefused)
{
    Installation disk;
    const std::string mods = disk.Install + "/data/mods/";
    const auto describe = [&](const std::string& name, const std::string& path) {
        return qvtest::WriteFile(mods + name + ".txt",
                                 "[config]\nname = " + name + "\npath = " + path + "\n");
    };
    // A description that is a FIFO, and an event file that is one.
    ASSERT_TRUE(qvtest::MakeFifo(mods + "pipe.txt"));
    ASSERT_TRUE(describe("events", "data/mods/events"));
    ASSERT_TRUE(qvtest::MakeFifo(mods + "events/data/simulation/events/e.txt"));
    // A content folder that is a link out of the mods folders, and one that is a link to a
    // folder inside them that holds a file past its bound.
    ASSERT_TRUE(qvtest::WriteFile(disk.Root / "outside/data/simulation/policies.csv", "small\n"));
    ASSERT_TRUE(describe("away", "data/mods/away"));
    fs::create_directory_symlink(disk.Root / "outside", mods + "away");
    ASSERT_TRUE(qvtest::WriteFile(mods + "store/data/bitmaps/big.dds", ""));
    ASSERT_EQ(truncate((mods + "store/data/bitmaps/big.dds").c_str(), GFile::kMaxTextureBytes + 1), 0);
    ASSERT_TRUE(describe("alias", "data/mods/alias"));
    fs::create_directory_symlink(mods + "store", mods + "alias");
    // A link inside a mod to a file outside, past its bound (sparse).
    ASSERT_TRUE(qvtest::WriteFile(disk.Root / "outside/huge.ogg", ""));
    ASSERT_EQ(truncate((disk.Root / "outside/huge.ogg").c_str(), GFile::kMaxSoundBytes + 1), 0);
    ASSERT_TRUE(describe("leaky", "data/mods/leaky"));
    ASSERT_TRUE(qvtest::WriteFile(mods + "leaky/data/sounds/fine.ogg", "ogg"));
    fs::create_symlink(disk.Root / "outside/huge.ogg", mods + "leaky/data/sounds/roar.ogg");
    // A path that climbs to the root of the file system, and one that climbs out of an archive.
    ASSERT_TRUE(describe("climber", "../../../../../../"));
    ASSERT_TRUE(qvtest::WriteZip(disk.UserMod("escape.zip"),
                                 {{"data/mods/escape.txt", "[config]\nname = escape\npath = ../../..\n"}}));
    // A link back up a mod's own tree is walked once and refuses nothing.
    ASSERT_TRUE(describe("loop", "data/mods/loop"));
    ASSERT_TRUE(qvtest::WriteFile(mods + "loop/data/bitmaps/a.dds", "dds"));
    fs::create_directory_symlink("..", mods + "loop/data/bitmaps/up");

    std::unique_ptr<APP_ModSupport> scanned;
    EXPECT_TRUE(qvtest::ReturnsWithin(10000, [&] { scanned = std::make_unique<APP_ModSupport>(); },
                                      {mods + "pipe.txt", mods + "events/data/simulation/events/e.txt"}))
        << "the scan waited on a FIFO";
    ASSERT_NE(scanned, nullptr);
    std::vector<std::string> folders = disk.Folders();
    folders.insert(folders.begin(), "data/mods/loop");
    EXPECT_EQ(SortFolderMods(scanned->ModPaths), SortFolderMods(folders));

    const struct
    {
        std::string Mod;
        std::string Text; // the report's text after "Mod <mod> not loaded: "
    } refusals[] = {
        {"pipe.txt", "data/mods/pipe.txt is not a regular file"},
        {"events.txt", "data/mods/events/data/simulation/events/e.txt is not a regular file"},
        {"away.txt", "data/mods/away lies outside the mods folders, at " + RealPathOf(disk.Root / "outside")},
        {"alias.txt", "data/mods/alias/data/bitmaps/big.dds is larger than " +
                          std::to_string(GFile::kMaxTextureBytes) + " bytes"},
        {"leaky.txt", "data/mods/leaky/data/sounds/roar.ogg leads out of the mods folders, to " +
                          RealPathOf(disk.Root / "outside/huge.ogg")},
        {"climber.txt", "../../../../../../ lies outside the mods folders, at /"},
        {"escape.zip", disk.UserMod("escape.zip") + "/../../.. leads out of its archive"},
    };
    for (const auto& r : refusals)
    {
        const std::string text = "Mod " + r.Mod + " not loaded: " + r.Text;
        EXPECT_EQ(std::count_if(Boxes.begin(), Boxes.end(),
                                [&](const PlatformUtils::MessageBoxRequest& box)
                                { return box.Title == "Error" && box.Text.rfind(text, 0) == 0; }),
                  1)
            << text;
    }
    EXPECT_EQ(Boxes.size(), std::size(refusals));

    // A rescan refuses them again, silently.
    scanned->Refresh();
    EXPECT_EQ(SortFolderMods(scanned->ModPaths), SortFolderMods(folders));
    EXPECT_EQ(Boxes.size(), std::size(refusals));
}
} // namespace
