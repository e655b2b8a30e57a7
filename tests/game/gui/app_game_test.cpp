// The application object: its version, the user folder with its subfolders, the display
// preferences and the switching of game modes.
#include "app_game.h"

#include "GDebugEngine.h"
#include "GUI_GameModeBase.h"
#include "QVLogCapture.h"
#include "QVPlatformHooks.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Looks at the shared application object in its starting state. The switching tests further down
// change that same object, so this one has to run before them.
TEST(APP_Game, VersionAndStartingMode)
{
    APP_Game* game = GetGame();
    EXPECT_EQ(game, GetGame());
    EXPECT_EQ(game->VersionString, "1.14");
    EXPECT_FLOAT_EQ(game->Version, 1.14f);
    EXPECT_STREQ(GetBuildString(), "1.14");
    EXPECT_EQ(game->GameMode, APP_Game::GAMEMODE_NONE);
    EXPECT_EQ(game->PCurrentMode, nullptr);
    EXPECT_FLOAT_EQ(game->MinScreenWidth, 1024);
    EXPECT_FLOAT_EQ(game->MinScreenHeight, 768);
}

TEST(APP_Game, InitDirectoriesMakesTheUserFoldersAndEntersTheResources)
{
    qvtest::TempDir dir;
    qvtest::BoxRecorder boxes;
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1); // missing: made first
    // The data folder exists only below the resource folder, so finding it later by its relative
    // name proves that the working directory was changed.
    std::filesystem::create_directories(dir / "res/data");
    setenv("QV_RESOURCE_DIR", (dir / "res").c_str(), 1);

    APP_Game game;
    // Changes the working directory of the whole process, not just this object.
    game.InitDirectories();
    const std::string user = dir / "share/quorvane3";
    EXPECT_EQ(game.UserFolder, user);
    const std::pair<const std::string*, const char*> folders[] = {
        {&game.ModFolder, "/mods"},
        {&game.SaveGameFolder, "/savegames"},
        {&game.ScreenshotFolder, "/screenshots"},
        {&game.SteamFriendsFolder, "/steamfriends"},
        {&game.PatchFolder, "/patches"},
        {&game.WebDebugFolder, "/webdebug"},
        {&game.OverridesFolder, "/overrides"},
    };
    for (const auto& [field, name] : folders)
    {
        EXPECT_EQ(*field, user + name);
        EXPECT_TRUE(std::filesystem::is_directory(*field)) << *field;
    }
    // The resource path is made canonical because the temporary folder may be reached through a
    // symbolic link, which the working directory shows resolved.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir / "res"));
    EXPECT_TRUE(std::filesystem::is_directory("data"));
    EXPECT_TRUE(boxes.Boxes.empty());
}

namespace
{
// Gives each test an application object of its own whose user folder is temporary, so the player's
// preferences are neither read nor written.
class PrefsTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        Game.SetUserFolder(User.Path());
    }
    std::string Prefs() { return qvtest::ReadFile(User / "prefs.ini"); }
    // Spells out the complete file. The tests compare whole texts, so the order of the keys and
    // the spaces around the equals signs matter.
    static std::string PrefsText(int w, int h, int display, int windowed)
    {
        return "[prefs]\nwidth = " + std::to_string(w) + "\nheight = " + std::to_string(h) +
               "\ndisplay = " + std::to_string(display) + "\nwindowed = " + std::to_string(windowed) + "\n";
    }

    APP_Game Game;
};

// Without a file the desktop's size is used, full screen, with 700 lines raised to 768. Stored
// sizes are raised to at least 1024 by 768, and a raised one also switches to a window: 800 by 600
// becomes 1024 by 768, and a missing height becomes 768. The crash guard keeps the stored size but
// forces a window.
TEST_F(PrefsTest, TheWindowFollowsTheDesktopThePrefsAndTheCrashGuard)
{
    struct Case
    {
        const char* Name;
        const char* Prefs; // null: no file
        bool Guard;        // the last start did not get drawing
        int DesktopW, DesktopH;
        int W, H, Display;
        bool Windowed;
        bool Rewritten;
    };
    const Case cases[] = {
        {"first start", nullptr, false, 1366, 768, 1366, 768, 0, false, true},
        {"small desktop", nullptr, false, 1280, 700, 1280, 768, 0, false, true},
        {"too small", "[prefs]\nwidth = 800\nheight = 600\ndisplay = 0\nwindowed = 0\n", false, 1920, 1080,
         1024, 768, 0, true, true},
        {"no height", "[prefs]\nwidth = 1280\ndisplay = 0\nwindowed = 0\n", false, 1920, 1080, 1280, 768, 0,
         true, true},
        {"kept", "[prefs]\nwidth = 1280\nheight = 1024\ndisplay = 1\nwindowed = 0\n", false, 1920, 1080, 1280,
         1024, 1, false, false},
        {"guard", "[prefs]\nwidth = 1280\nheight = 1024\ndisplay = 0\nwindowed = 0\n", true, 1920, 1080, 1280,
         1024, 0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Both files go before each case, since the function under test writes them itself and
        // would pass them on to the next.
        std::filesystem::remove(User / "prefs.ini");
        std::filesystem::remove(User / "firstruncrash.txt");
        if (c.Prefs) qvtest::WriteFile(User / "prefs.ini", c.Prefs);
        // An empty file is enough: the guard works by its existence.
        if (c.Guard) qvtest::WriteFile(User / "firstruncrash.txt", "");
        // Taken before the call, so that the case that keeps its preferences can show the file
        // unchanged to the letter.
        const std::string before = Prefs();

        // Starts as the opposite of the expected value, so a function that forgot to set it would
        // fail the check.
        bool windowed = !c.Windowed;
        const GEngine::VideoMode mode = Game.ChooseVideoMode(c.DesktopW, c.DesktopH, windowed);
        EXPECT_EQ(mode.Width, c.W);
        EXPECT_EQ(mode.Height, c.H);
        EXPECT_EQ(mode.Display, static_cast<unsigned>(c.Display));
        EXPECT_EQ(windowed, c.Windowed);
        if (c.Rewritten)
            EXPECT_EQ(Prefs(), PrefsText(c.W, c.H, c.Display, c.Windowed));
        else
            EXPECT_EQ(Prefs(), before);
        // The guard stays until drawing has started (the caller removes it then).
        EXPECT_TRUE(std::filesystem::exists(User / "firstruncrash.txt"));
    }
    // The log covers all the cases together; the desktop of 700 lines gives rise to this warning,
    // the guard case to the next message.
    EXPECT_NE(ErrorLog().find("WARNING: Desktop Screen Resolution is below MinScreenHeight"),
              std::string::npos);
    EXPECT_NE(ErrorLog().find("First run crash detected"), std::string::npos);
}

TEST(APP_Game, TheTransitionTargetRoundsEachSideUpToAPowerOfTwo)
{
    // The smallest target is 512, so 100 does not become 128. A side that is already a power of
    // two stays, while one pixel more doubles it: 512 stays 512, 513 becomes 1024.
    const std::pair<int, int> sides[] = {{100, 512},   {512, 512},   {513, 1024},  {768, 1024},
                                         {1024, 1024}, {1366, 2048}, {2048, 2048}, {2560, 4096}};
    for (const auto& [side, target] : sides)
        EXPECT_EQ(APP_Game::GetRenderTargetSize(side), target) << side;
}

// A screen that records the calls it gets, and what the application names as current meanwhile.
struct RecordingMode : GUI_GameModeBase
{
    explicit RecordingMode(std::vector<std::string>* log, const char* name) : Log(log), Name(name) {}
    void Activate() override { Log->push_back(std::string("activate ") + Name); }
    void Deactivate() override
    {
        GUI_GameModeBase::Deactivate();
        // The suffix appears only if the application still names this screen as current. The
        // expected logs do not contain it, which shows that the new screen is named before the old
        // one is deactivated.
        Log->push_back(std::string("deactivate ") + Name +
                       (GetGame()->PCurrentMode == this ? " (current)" : ""));
    }
    void HandleKey(unsigned int key) override { Log->push_back(Name + (" key " + std::to_string(key))); }
    void CheckClick() override { Log->push_back(std::string(Name) + " click"); }
    std::vector<std::string>* Log;
    const char* Name;
};

// The log and the screens are static because the application keeps pointers to registered screens
// after a test has ended.
std::vector<std::string> ModeLog;
RecordingMode MenuScreen(&ModeLog, "menu");
RecordingMode OptionsScreen(&ModeLog, "options");
} // namespace

TEST(APP_Game, SwitchingDeactivatesTheOldScreenAfterNamingTheNewOne)
{
    qvtest::BoxRecorder boxes;
    APP_Game* game = GetGame();
    // Registers a function that returns the screen rather than the screen itself.
    game->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                       [] { return static_cast<GUI_GameModeBase*>(&MenuScreen); });
    game->RegisterMode(APP_Game::GAMEMODE_OPTIONS,
                       [] { return static_cast<GUI_GameModeBase*>(&OptionsScreen); });

    // Input before the first screen goes nowhere.
    game->HandleKey(41);
    // False tells the caller that no screen was there to take the click.
    EXPECT_FALSE(game->CheckClick());

    struct Step
    {
        APP_Game::GAMEMODE Mode;
        std::vector<std::string> Calls;
        GUI_GameModeBase* Current;
    };
    // The rows build on one another, each starting from the screen the row before it left. An
    // empty list of calls means that no screen was touched.
    const Step steps[] = {
        {APP_Game::GAMEMODE_MAINMENU, {"activate menu"}, &MenuScreen},
        {APP_Game::GAMEMODE_MAINMENU, {}, &MenuScreen}, // already current
        {APP_Game::GAMEMODE_OPTIONS, {"deactivate menu", "activate options"}, &OptionsScreen},
        {APP_Game::GAMEMODE_LOADGAME, {}, &OptionsScreen}, // no screen registered: only recorded
        {static_cast<APP_Game::GAMEMODE>(12), {}, &OptionsScreen},
        {APP_Game::GAMEMODE_MAINMENU, {"deactivate options", "activate menu"}, &MenuScreen},
    };
    for (const Step& step : steps)
    {
        ModeLog.clear();
        game->SetGameMode(step.Mode);
        // The mode is recorded even when no screen is registered for it, so it can differ from
        // what the current screen belongs to.
        EXPECT_EQ(game->GameMode, step.Mode);
        EXPECT_EQ(ModeLog, step.Calls) << "switch to " << step.Mode;
        EXPECT_EQ(game->PCurrentMode, step.Current);
    }
    EXPECT_TRUE(boxes.Boxes.empty());

    // F8 is the screenshot key and never reaches a screen; other keys and clicks do.
    ModeLog.clear();
    game->HandleKey(65);
    game->HandleKey(41);
    EXPECT_TRUE(game->CheckClick());
    // Key 65 is missing from the log because the application keeps it for the screenshot; 41 and
    // the click pass through.
    EXPECT_EQ(ModeLog, (std::vector<std::string>{"menu key 41", "menu click"}));
    // The key only requests the picture and settles its path; the request is still pending here.
    EXPECT_TRUE(GEngine::GetEngine()->BScreenshotPending);
    const std::string shot = GEngine::GetEngine()->ScreenshotPath;
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // folder and file name prefix.
    EXPECT_EQ(shot.rfind(game->ScreenshotFolder + "/screenshot_", 0), 0u) << shot;
}

TEST(APP_Game, TheKeyReceiverIsReplacedAndFreedOnlyByItsOwnWindow)
{
    qvtest::BoxRecorder boxes;
    GUI_GameModeBase& mode = MenuScreen;
    // Made-up addresses that merely have to differ. They must not be dereferenced, so the handler
    // functions may do no more than store and compare them.
    auto* first = reinterpret_cast<GUI_WindowBase*>(0x10);
    auto* second = reinterpret_cast<GUI_WindowBase*>(0x20);
    mode.SetKeyboardHandler(first);
    mode.SetKeyboardHandler(second);
    // A window that is no longer the receiver must not clear the entry, or an older window closing
    // late would take the keys from the newer one.
    mode.FreeKeyboardHandler(first);
    EXPECT_EQ(mode.PKeyboardHandler, second);
    mode.FreeKeyboardHandler(second);
    EXPECT_EQ(mode.PKeyboardHandler, nullptr);
    mode.SetKeyboardHandler(first);
    // Leaving the screen drops the receiver without any call from its window, so no pointer to it
    // stays behind.
    mode.Deactivate();
    EXPECT_EQ(mode.PKeyboardHandler, nullptr);

    // Through the application a null window is reported, then passed on.
    GetGame()->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                            [] { return static_cast<GUI_GameModeBase*>(&MenuScreen); });
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    // Goes through the application, where null brings up exactly one error box; the direct calls
    // above do not take that way.
    GetGame()->SetKeyboardHandler(nullptr);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Title, "Error Occured");
}
