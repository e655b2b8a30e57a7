// The process-wide record of the program's version and the user's folders.
#include "APP_Environment.h"

#include "GUtils.h"

namespace
{
// Below the user folder, created in this order.
constexpr const char* kSubfolders[] = {"mods",    "savegames", "screenshots", "steamfriends",
                                       "patches", "webdebug",  "overrides"};
} // namespace

APP_Environment* APP_GetEnvironment()
{
    static APP_Environment environment;
    return &environment;
}

void APP_Environment::SetUserFolder(const std::string& folder)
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

void APP_Environment::CreateDirectories() const
{
    EnsureDirectoryExists(UserFolder.c_str());
    for (const char* sub : kSubfolders)
        EnsureDirectoryExists((UserFolder + "/" + sub).c_str());
}
