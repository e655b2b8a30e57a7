// The mods screen as a player meets it, over a resource folder of the case's own: the list in
// scan order and colour, enabling and disabling, scrolling, uninstalling (and refusing to),
// and a disabled mod's mission leaving the mission browser.
#include "GUI_Mods.h"

#include "GUI_ButtonText.h"
#include "GUI_IconButton.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_Message.h"
#include "GUI_MissionBrowser.h"
#include "GUI_ModDetails.h"
#include "GUI_ModsBrowser.h"
#include "GUI_ScrollingWindow.h"
#include "QVAppLoop.h"
#include "QVResourceMirror.h"
#include "SIM_Mission.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string Description(const std::string& name, const std::string& path, const std::string& guiname)
{
    std::string text = "[config]\n";
    if (!name.empty()) text += "name = " + name + "\n";
    return text + "path = " + path + "\nguiname = " + guiname + "\nauthor = Tester\ndescription = A mod.\n";
}

// Every file, folder and symlink below the root (links not followed), with file contents.
std::map<std::string, std::string> Tree(const std::string& root)
{
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        const std::string relative = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            tree[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[relative] = "/";
        else
            tree[relative] = qvtest::ReadFile(it->path().string());
    }
    return tree;
}

// The program over a resource folder of the case's own: everything of the build's resources
// linked in, except "data/mods", which is a real, empty folder the case fills. A case adds
// its mods in Prepare(), before start-up.
class ModsTest : public qvtest::AppLoopTest
{
protected:
    ModsTest() { BStartInSetUp = false; }

    void SetUp() override
    {
        AppLoopTest::SetUp();
        qvtest::MirrorResources(Res.Path(), {"mods"});
        fs::create_directories(Res / "data/mods");
        fs::create_directories(UserFolder() + "/mods");
        setenv("QV_RESOURCE_DIR", Res.Path().c_str(), 1);
        Prepare();
        ASSERT_EQ(StartApp(), 0);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
    }
    virtual void Prepare() {}

    void AddFolderMod(const std::string& file, const std::string& name, const std::string& path,
                      const std::string& guiname)
    {
        ASSERT_TRUE(
            qvtest::WriteFile(Res / ("data/mods/" + file + ".txt"), Description(name, path, guiname)));
    }
    void AddFolderModWithContent(const std::string& id, const std::string& name)
    {
        AddFolderMod(id, name, "data/mods/" + id, name + " Pack");
        ASSERT_TRUE(qvtest::WriteFile(Res / ("data/mods/" + id + "/data/simulation/readme.txt"), id));
    }

    void Enter()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MODS);
        Frames(2);
    }

    GUI_ModsBrowser* Browser() const { return GUI_ModsBrowser::PTheWindow; }
    GUI_ModDetails* Pane() const { return GUI_ModDetails::PTheWindow; }
    GUI_Mod* Entry(const std::string& configFile) const
    {
        for (GUI_Mod* entry : Browser()->Entries)
            if (entry->ConfigFile == configFile) return entry;
        return nullptr;
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> listed;
        for (GUI_Mod* entry : Browser()->Entries)
            listed.push_back(entry->ConfigFile);
        return listed;
    }

    void ClickRect(const RECT& r)
    {
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frame();
    }
    void ClickButton(GUI_ButtonBase* button) { ClickRect(button->Rect); }
    // Shows the entry's mod by clicking it, as the player does.
    void Show(const std::string& configFile)
    {
        GUI_Mod* entry = Entry(configFile);
        ASSERT_NE(entry, nullptr) << configFile;
        ClickRect(entry->Rect);
        ASSERT_EQ(Pane()->ConfigFile, configFile);
    }
    // Uninstall, then OK in the question.
    void UninstallShown()
    {
        ClickButton(Pane()->PUninstallButton);
        ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr) << "uninstalling asks first";
        ClickButton(GUI_ConfirmDialog::PTheWindow->POKButton);
        Frame();
    }

    std::string StatusFile() const { return UserFolder() + "/mod_status.ini"; }
    // The status file's lines without empty ones (the ini writer ends with one).
    std::vector<std::string> StatusLines() const
    {
        std::vector<std::string> lines = qvtest::SplitLines(qvtest::ReadFile(StatusFile()));
        lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
        return lines;
    }
    bool IsRed(const LibColor& c) const { return c.r == 255 && c.g == 200 && c.b == 200; }
    bool IsGreen(const LibColor& c) const { return c.r == 200 && c.g == 255 && c.b == 200; }

    qvtest::TempDir Res;
};

class ModListTest : public ModsTest
{
protected:
    void Prepare() override
    {
        AddFolderModWithContent("alpha", "Alpha");
        AddFolderModWithContent("beta", "Beta");
        AddFolderMod("nameless", "", "data/mods/nameless", "No Name");
        fs::copy(qvtest::FixturePath("mods/install/data/mods/omega.zip"), Res / "data/mods/omega.zip");
        fs::copy(qvtest::FixturePath("mods/user/mods/kappa.qvmod"), UserFolder() + "/mods/kappa.qvmod");
        fs::create_directories(UserFolder());
        ASSERT_TRUE(qvtest::WriteFile(StatusFile(), "[config]\nBeta\n"));
    }
};

TEST_F(ModListTest, ListFollowsTheScanInColourAndOpeningChangesNoFile)
{
    const std::string status = qvtest::ReadFile(StatusFile());
    Enter();
    ASSERT_NE(Browser(), nullptr);
    EXPECT_EQ(Listed(), APP_GetModSupport()->ModConfigFiles);
    ASSERT_EQ(Listed().size(), 5u);
    EXPECT_TRUE(IsGreen(Entry("data/mods/alpha.txt")->Colour));
    EXPECT_TRUE(IsRed(Entry("data/mods/beta.txt")->Colour));
    EXPECT_TRUE(IsGreen(Entry(Res / "data/mods/omega.zip/data/mods/omega.txt")->Colour));
    // The first mod is shown; building the list wrote nothing.
    EXPECT_EQ(Pane()->ConfigFile, Listed().front());
    Frames(3);
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    Frame();
    Enter();
    EXPECT_EQ(qvtest::ReadFile(StatusFile()), status);

    // A mod without a name cannot be switched: neither button shows, uninstall does.
    Show("data/mods/nameless.txt");
    EXPECT_FALSE(Pane()->PEnableButton->BVisible);
    EXPECT_FALSE(Pane()->PDisableButton->BVisible);
    EXPECT_TRUE(Pane()->PUninstallButton->BVisible && Pane()->PUninstallButton->BEnabled);

    // The folder button opens the user's mods folder, never the installation.
    ClickButton(Browser()->PFolderButton);
    ASSERT_EQ(Launches.Launches.size(), 1u);
    EXPECT_EQ(Launches.Launches[0].back(), GetGame()->ModFolder);
    Screenshot("mods_list");

    // The close icon deletes the window inside its own click and returns to the menu.
    ClickButton(GUI_ModsDialog::PTheWindow->PCloseButton);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(GUI_ModsDialog::PTheWindow, nullptr);
    EXPECT_EQ(Browser(), nullptr);
}

TEST_F(ModListTest, DisablingTheShownModTurnsItRedAndEnablingUndoesTheLine)
{
    Enter();
    Show("data/mods/alpha.txt");
    ASSERT_TRUE(Pane()->PDisableButton->BVisible);
    EXPECT_FALSE(Pane()->PEnableButton->BVisible);

    ClickButton(Pane()->PDisableButton);
    EXPECT_TRUE(IsRed(Entry("data/mods/alpha.txt")->Colour));
    EXPECT_TRUE(IsRed(Pane()->FillColour));
    EXPECT_TRUE(Pane()->PEnableButton->BVisible);
    EXPECT_FALSE(Pane()->PDisableButton->BVisible);
    EXPECT_EQ(StatusLines(), (std::vector<std::string>{"[config]", "Beta", "Alpha"}));
    // The pane's fill is drawn: a point of the pane with nothing on it.
    Frame();
    const auto pixel = Pixel(Pane()->Rect.left + 6, Pane()->Rect.top + 70);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 200, 2);
    EXPECT_NEAR(pixel[2], 200, 2);

    ClickButton(Pane()->PEnableButton);
    EXPECT_TRUE(IsGreen(Entry("data/mods/alpha.txt")->Colour));
    EXPECT_TRUE(IsGreen(Pane()->FillColour));
    EXPECT_EQ(StatusLines(), (std::vector<std::string>{"[config]", "Beta"}));
}

TEST_F(ModListTest, UninstallAsksFirstAndRemovesOnlyTheModsOwnFiles)
{
    Enter();
    const auto before = Tree(Res.Path());

    // Escape closes the question only, and nothing is deleted; cancel deletes nothing either.
    Show("data/mods/alpha.txt");
    ClickButton(Pane()->PUninstallButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MODS);
    ClickButton(Pane()->PUninstallButton);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ClickButton(GUI_ConfirmDialog::PTheWindow->PCancelButton);
    EXPECT_EQ(Tree(Res.Path()), before);

    // An archive mod: the archive alone.
    Show(Res / "data/mods/omega.zip/data/mods/omega.txt");
    UninstallShown();
    auto expected = before;
    expected.erase("data/mods/omega.zip");
    EXPECT_EQ(Tree(Res.Path()), expected);
    EXPECT_EQ(GUI_Message::PTheWindow, nullptr);

    // A folder mod: its folder and its description.
    Show("data/mods/alpha.txt");
    UninstallShown();
    for (const char* gone : {"data/mods/alpha", "data/mods/alpha/data", "data/mods/alpha/data/simulation",
                             "data/mods/alpha/data/simulation/readme.txt", "data/mods/alpha.txt"})
        expected.erase(gone);
    EXPECT_EQ(Tree(Res.Path()), expected);
    EXPECT_EQ(Listed(), APP_GetModSupport()->ModConfigFiles);
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_EQ(GUI_Message::PTheWindow, nullptr);

    // The user's archive goes from the user's mods folder.
    Show(UserFolder() + "/mods/kappa.qvmod/data/mods/kappa.txt");
    UninstallShown();
    EXPECT_FALSE(fs::exists(UserFolder() + "/mods/kappa.qvmod"));

    // With the dialog gone, Escape leaves for the main menu.
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}

// A mod pack unpacked into the user's mods folder, beside an installation folder of the same name.
class UserFolderModTest : public ModsTest
{
protected:
    void Prepare() override
    {
        ASSERT_TRUE(qvtest::WriteFile(UserFolder() + "/mods/data/mods/zeta.txt",
                                      Description("Zeta", "data/mods/zeta", "Zeta Pack")));
        ASSERT_TRUE(
            qvtest::WriteFile(UserFolder() + "/mods/data/mods/zeta/data/simulation/readme.txt", "zeta"));
        ASSERT_TRUE(qvtest::WriteFile(Res / "data/mods/zeta/data/simulation/readme.txt", "installed"));
    }
};

TEST_F(UserFolderModTest, UninstallRemovesItFromTheUserFolderAlone)
{
    Enter();
    const std::string description = UserFolder() + "/mods/data/mods/zeta.txt";
    ASSERT_EQ(Listed(), std::vector<std::string>{description});
    const auto installed = Tree(Res.Path());
    Show(description);
    UninstallShown();
    EXPECT_EQ(GUI_Message::PTheWindow, nullptr) << "the uninstall failed";
    EXPECT_FALSE(fs::exists(description));
    EXPECT_FALSE(fs::exists(UserFolder() + "/mods/data/mods/zeta"));
    EXPECT_TRUE(fs::exists(UserFolder() + "/mods/data/mods"));
    EXPECT_EQ(Tree(Res.Path()), installed);
    EXPECT_TRUE(Listed().empty());
}

// Descriptions whose "path" leads anywhere but a folder of their own inside data/mods.
class HostileModsTest : public ModsTest
{
protected:
    void Prepare() override
    {
        fs::create_directories(Res / "data/extra/keep");
        qvtest::WriteFile(Res / "data/extra/keep/file.txt", "keep");
        fs::create_directories(Res / "beside/keep");
        qvtest::WriteFile(Res / "beside/keep/file.txt", "keep");
        fs::create_directories(Outside / "victim");
        qvtest::WriteFile(Outside / "victim/file.txt", "keep");
        fs::create_symlink(Outside / "victim", Res / "data/mods/linked");
        fs::create_directories(Res / "data/mods/real");
        fs::create_symlink(Outside / "victim", Res / "data/mods/real/inner");
        fs::copy(qvtest::FixturePath("mods/install/data/mods/omega.zip"), Outside / "elsewhere.zip");
        fs::create_symlink(Outside / "elsewhere.zip", Res / "data/mods/pointer.zip");

        AddFolderMod("empty", "Empty", "", "Empty path");
        AddFolderMod("data", "Data", "data", "All data");
        AddFolderMod("mods", "Mods", "data/mods", "All mods");
        AddFolderMod("absolute", "Absolute", (Outside / "victim"), "Absolute");
        AddFolderMod("extra", "Extra", "data/extra", "Elsewhere in the installation");
        AddFolderMod("beside", "Beside", "beside", "Beside data");
        AddFolderMod("dotdot", "Dotdot", "data/mods/../extra", "Parent part");
        AddFolderMod("backslash", "Backslash", "data\\mods\\..\\extra", "Backslashes");
        AddFolderMod("dot", "Dot", "data/mods/./real", "Dot part");
        AddFolderMod("linked", "Linked", "data/mods/linked", "A symlink out");
        AddFolderMod("through", "Through", "data/mods/real/inner", "Through a symlink");
    }

    qvtest::TempDir Outside;
};

TEST_F(HostileModsTest, DescriptionsLeadingOutOfTheModsFolderDeleteNothingAndSaySo)
{
    Enter();
    const std::vector<std::string> hostile{
        "data/mods/empty.txt",
        "data/mods/data.txt",
        "data/mods/mods.txt",
        "data/mods/absolute.txt",
        "data/mods/extra.txt",
        "data/mods/beside.txt",
        "data/mods/dotdot.txt",
        "data/mods/backslash.txt",
        "data/mods/dot.txt",
        "data/mods/linked.txt",
        "data/mods/through.txt",
        Res / "data/mods/pointer.zip/data/mods/omega.txt", // an archive linked in from elsewhere
    };
    for (const std::string& description : hostile)
    {
        const auto res = Tree(Res.Path());
        const auto outside = Tree(Outside.Path());
        // Most of the list is scrolled out of view: the pane is told directly.
        GUI_ModsDialog::ShowDetails(description);
        ASSERT_EQ(Pane()->ConfigFile, description);
        UninstallShown();
        EXPECT_EQ(Tree(Res.Path()), res) << description;
        EXPECT_EQ(Tree(Outside.Path()), outside) << description;
        EXPECT_NE(GUI_Message::PTheWindow, nullptr) << description << ": the refusal is shown";
        Key(SDL_SCANCODE_ESCAPE);
        Frame();
        ASSERT_EQ(GUI_Message::PTheWindow, nullptr);
    }
}

// Folder mods as players keep them: dot-files a version tool or a file manager left, links
// to folders and files elsewhere, and a file that cannot be deleted.
class FolderModRemovalTest : public ModsTest
{
protected:
    void Prepare() override
    {
        AddFolderModWithContent("dotted", "Dotted");
        ASSERT_TRUE(qvtest::WriteFile(Res / "data/mods/dotted/.keep", ""));
        ASSERT_TRUE(qvtest::WriteFile(Res / "data/mods/dotted/data/.hidden/notes.txt", "notes"));
        // Links out of the mod, into a folder of the mods folder that no mod owns (a link out of
        // the mods folders would have the mod refused at the scan).
        AddFolderModWithContent("linking", "Linking");
        ASSERT_TRUE(qvtest::WriteFile(Outside + "/victim/file.txt", "keep"));
        ASSERT_TRUE(qvtest::WriteFile(Outside + "/victim.txt", "keep"));
        fs::create_symlink(Outside + "/victim", Res / "data/mods/linking/data/bitmaps");
        fs::create_symlink(Outside + "/victim.txt", Res / "data/mods/linking/data/simulation/events.txt");
        AddFolderModWithContent("locked", "Locked");
    }
    void TearDown() override
    {
        qvtest::SetUndeletable(Res / "data/mods/locked/data/simulation/readme.txt", false);
        ModsTest::TearDown();
    }
    std::string Locked() const { return Res / "data/mods/locked/data/simulation/readme.txt"; }

    const std::string Outside = Res / "data/mods/shared";
};

TEST_F(FolderModRemovalTest, DotFilesAndLinksGoWithTheModAndNothingOutsideIt)
{
    Enter();
    const auto outside = Tree(Outside);
    for (const char* id : {"dotted", "linking"})
    {
        Show(std::string("data/mods/") + id + ".txt");
        UninstallShown();
        EXPECT_EQ(GUI_Message::PTheWindow, nullptr) << id << ": the uninstall failed";
        EXPECT_FALSE(fs::exists(fs::symlink_status(Res / (std::string("data/mods/") + id)))) << id;
        EXPECT_FALSE(fs::exists(Res / (std::string("data/mods/") + id + ".txt"))) << id;
    }
    EXPECT_EQ(Tree(Outside), outside) << "no link was followed";
    EXPECT_EQ(Listed(), std::vector<std::string>{"data/mods/locked.txt"});
    EXPECT_EQ(Tree(Res / "data/mods").size() - Tree(Outside).size() - 1, 5u)
        << "only the locked mod is left beside the shared folder, and nothing hidden";
}

TEST_F(FolderModRemovalTest, AFileThatCannotGoLeavesTheWholeModInPlaceAndSaysSo)
{
    Enter();
    if (!qvtest::SetUndeletable(Locked(), true)) GTEST_SKIP() << "no way to lock a file here";
    const auto before = Tree(Res.Path());
    Show("data/mods/locked.txt");
    UninstallShown();
    EXPECT_EQ(Tree(Res.Path()), before) << "nothing of the mod was deleted";
    ASSERT_NE(GUI_Message::PTheWindow, nullptr);
    // The message names the file that stays as the mod's folder is named: in the game's folder.
    EXPECT_NE(GUI_Message::PTheWindow->Text.find("data/mods/locked/data/simulation/readme.txt"),
              std::string::npos)
        << GUI_Message::PTheWindow->Text;
    EXPECT_NE(GUI_Message::PTheWindow->Text.find("stays as it was"), std::string::npos);
    EXPECT_TRUE(APP_GetModSupport()->IsEnabled("Locked"));
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "data/mods/locked.txt"), listed.end());
    Key(SDL_SCANCODE_ESCAPE);
    Frame();

    // Once the file may go, the mod goes whole.
    qvtest::SetUndeletable(Locked(), false);
    Show("data/mods/locked.txt");
    UninstallShown();
    EXPECT_EQ(GUI_Message::PTheWindow, nullptr);
    EXPECT_FALSE(fs::exists(Res / "data/mods/locked"));
    EXPECT_FALSE(fs::exists(Res / "data/mods/locked.txt"));
}

TEST_F(ModsTest, WithNoModsTheListIsEmptyAndUninstallIsDisabled)
{
    Enter();
    EXPECT_TRUE(Browser()->Entries.empty());
    EXPECT_TRUE(Pane()->ConfigFile.empty());
    EXPECT_FALSE(Pane()->PUninstallButton->BEnabled);
    EXPECT_FALSE(Pane()->PEnableButton->BVisible);
    EXPECT_FALSE(Pane()->PDisableButton->BVisible);
    EXPECT_FALSE(fs::exists(StatusFile())) << "showing nothing disables nothing";
}

class ManyModsTest : public ModsTest
{
protected:
    void Prepare() override
    {
        for (int i = 0; i < 30; ++i)
        {
            char id[16];
            snprintf(id, sizeof(id), "mod%02d", i);
            AddFolderMod(id, id, std::string("data/mods/") + id, id);
        }
    }
};

TEST_F(ManyModsTest, ThirtyModsScrollToTheCountMinusTheFullyVisibleEntries)
{
    Enter();
    const RECT list = Browser()->ListRect;
    // Entries start 5 below the list's top, one every 89 pixels, and count when wholly inside.
    const int visible = (list.bottom - list.top - 5) / 89;
    EXPECT_EQ(Browser()->VisibleCount, visible);
    EXPECT_EQ(Browser()->PScrollBar->MaxScrollPos, 30 - visible);

    MoveMouse((list.left + list.right) / 2, (list.top + list.bottom) / 2);
    Frame();
    for (int i = 0; i < 40; ++i)
        Wheel(-1);
    Frames(2);
    EXPECT_EQ(Browser()->PScrollBar->ScrollPos, 30 - visible);
    // The first child entry is the one at the scroll position; the last one is shown.
    const auto& children = Browser()->Children;
    const GUI_Mod* first = Browser()->Entries[static_cast<size_t>(30 - visible)];
    EXPECT_NE(std::find(children.begin(), children.end(), first), children.end());
    EXPECT_EQ(
        std::find(children.begin(), children.end(), Browser()->Entries[static_cast<size_t>(29 - visible)]),
        children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), Browser()->Entries.back()), children.end());
}

// A folder mod bringing a mission of its own.
class ModMissionTest : public ModsTest
{
protected:
    void Prepare() override
    {
        AddFolderMod("island", "Island", "data/mods/island", "Island");
        std::string mission = qvtest::ReadFile(QV_BINARY_DIR "/res/data/missions/calvera/calvera.txt");
        ASSERT_FALSE(mission.empty());
        mission.replace(mission.find("name = Calvera"), 14, "name = Isla");
        mission.replace(mission.find("GUID = 1\n"), 9, "GUID = 77\n");
        ASSERT_TRUE(qvtest::WriteFile(Res / "data/mods/island/data/missions/isla/isla.txt", mission));
    }

    std::vector<std::string> BrowserMissions()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
        Frames(2);
        std::vector<std::string> names;
        for (GUI_Mission* icon : GUI_MissionBrowser::PTheWindow->Icons)
            names.push_back(icon->PMission->name);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
        return names;
    }
};

TEST_F(ModMissionTest, ADisabledModsMissionLeavesNewGame)
{
    std::vector<std::string> names = BrowserMissions();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Isla"), 1);
    const size_t all = names.size();

    Enter();
    Show("data/mods/island.txt");
    ClickButton(Pane()->PDisableButton);
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    Frame();
    names = BrowserMissions();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Isla"), 0);
    EXPECT_EQ(names.size(), all - 1);

    Enter();
    Show("data/mods/island.txt");
    ClickButton(Pane()->PEnableButton);
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    Frame();
    names = BrowserMissions();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Isla"), 1);
}
} // namespace
