// The application object: its version and the user folder with its subfolders.
#include "app_game.h"

#include "GDebugEngine.h"
#include "QVPlatformHooks.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Checks the application object as it stands before any screen is registered or entered: the mode
// is NONE and there is no current screen.
TEST(APP_Game, VersionAndStartingMode)
{
    APP_Game* game = GetGame();
    // Two calls give the same object, so the whole program shares one state.
    EXPECT_EQ(game, GetGame());
    EXPECT_EQ(game->VersionString, "1.14");
    EXPECT_FLOAT_EQ(game->Version, 1.14f);
    EXPECT_STREQ(GetBuildString(), "1.14");
    EXPECT_EQ(game->GameMode, APP_Game::GAMEMODE_NONE);
    EXPECT_EQ(game->PCurrentMode, nullptr);
    EXPECT_FLOAT_EQ(game->MinScreenWidth, 1024);
    EXPECT_FLOAT_EQ(game->MinScreenHeight, 768);
}

// Works on a temporary home and resource folder named through the environment, which must be set
// before InitDirectories reads it.
TEST(APP_Game, InitDirectoriesMakesTheUserFoldersAndEntersTheResources)
{
    qvtest::TempDir dir;
    qvtest::BoxRecorder boxes;
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1); // missing: made first
    std::filesystem::create_directories(dir / "res/data");
    setenv("QV_RESOURCE_DIR", (dir / "res").c_str(), 1);

    // An object of its own, so the shared one keeps its folders.
    APP_Game game;
    game.InitDirectories();
    const std::string user = dir / "share/quorvane3";
    EXPECT_EQ(game.UserFolder, user);
    // Pairs each field with its subfolder, so path and existence are checked alike for all.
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
    // Compared in canonical form, because the temporary folder may be reached through a symlink.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir / "res"));
    // A relative path, found only from inside the resource folder.
    EXPECT_TRUE(std::filesystem::is_directory("data"));
    EXPECT_TRUE(boxes.Boxes.empty());
}
