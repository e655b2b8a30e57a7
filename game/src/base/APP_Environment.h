// The program's version and the user's folders: what every layer reads of the application.
#pragma once

/*
 * One process-wide record, built on first use. The application object fills the folders at
 * start-up (APP_Game::SetUserFolder calls SetUserFolder here) and names the same strings as
 * its own fields, so GetGame()->UserFolder and APP_GetEnvironment()->UserFolder are one
 * value. The simulation, its records and saved games, the options and the mod registry read
 * it here, without the application above them; the headless runner sets the folders here.
 *
 * Threading: written on the main thread before any job starts; read on any thread after.
 */

#include <string>

struct APP_Environment
{
    std::string VersionString = "1.14"; // written into saved games and assertion reports
    float Version = 1.14f;              // sent with the update request
    std::string UserFolder;             // application-data folder + "/quorvane3"
    std::string SaveGameFolder;         // UserFolder + "/savegames"
    std::string ScreenshotFolder;       // UserFolder + "/screenshots"
    std::string SteamFriendsFolder;     // UserFolder + "/steamfriends" (created, stays empty)
    std::string PatchFolder;            // UserFolder + "/patches": downloaded updates
    std::string WebDebugFolder;         // UserFolder + "/webdebug": reply pages of the update check
    std::string ModFolder;              // UserFolder + "/mods": the user's mods
    std::string OverridesFolder;        // UserFolder + "/overrides"

    // Sets UserFolder (no trailing "/") and every subfolder field derived from it; creates
    // nothing.
    void SetUserFolder(const std::string& folder);
    // Creates UserFolder and its subfolders, in the start-up's order; what exists is kept.
    void CreateDirectories() const;
};

APP_Environment* APP_GetEnvironment();
