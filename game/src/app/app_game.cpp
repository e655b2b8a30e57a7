// The application object: its version, handed to the engine's reports, and the user folders.
#include "app_game.h"

#include "GDebugEngine.h"
#include "GUtils.h"
#include "PlatformUtils.h"

namespace
{
constexpr const char* kVersionString = "1.14"; // saved games and assertion reports
constexpr float kVersion = 1.14f;              // the update request
constexpr const char* kUserFolderName = "/quorvane3";

// Created in this order under the user folder.
constexpr const char* kSubfolders[] = {"mods",    "savegames", "screenshots", "steamfriends",
                                       "patches", "webdebug",  "overrides"};
} // namespace

APP_Game::APP_Game() : VersionString(kVersionString), Version(kVersion)
{
    // The engine's assertion reports carry the version from here on.
    SetBuildString(kVersionString);
}

void APP_Game::SetUserFolder(const std::string& folder)
{
    UserFolder = folder;
    ModFolder = folder + "/mods";
    SaveGameFolder = folder + "/savegames";
    ScreenshotFolder = folder + "/screenshots";
    SteamFriendsFolder = folder + "/steamfriends";
    PatchFolder = folder + "/patches";
    WebDebugFolder = folder + "/webdebug";
    OverridesFolder = folder + "/overrides";
}

void APP_Game::CreateDirectories()
{
    EnsureDirectoryExists(UserFolder.c_str());
    for (const char* sub : kSubfolders)
        EnsureDirectoryExists((UserFolder + "/" + sub).c_str());
}

void APP_Game::InitDirectories()
{
    const std::string personal = PlatformUtils::GetUserPersonalDirectory();
    EnsureDirectoryExists(personal.c_str());
    SetUserFolder(personal + kUserFolderName);
    CreateDirectories();
    // Every game-data path ("data/...") is relative to the installed resource folder.
    PlatformUtils::SetWorkingDir(PlatformUtils::GetResourceDirectory());
}

APP_Game* GetGame()
{
    static APP_Game game;
    return &game;
}
