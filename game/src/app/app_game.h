// The application object: the per-user folder and its subfolders, the version, the minimum
// screen size, the current game mode and the shared text colours.
//
// One process-wide instance through GetGame(), built on first use and destroyed at exit.
// InitDirectories fills and creates the folders under the user's application-data folder
// (PlatformUtils::GetUserPersonalDirectory); tests point the object at a temporary folder
// with SetUserFolder (or by setting XDG_DATA_HOME before InitDirectories). The folder fields
// are read directly by the save and load screens, the update check, the mod loader and the
// simulation's overrides. Main thread only, except VersionString, which is fixed at
// construction and read by assertion reports on any thread.
#pragma once

#include <cstdint>
#include <string>

class GUI_GameModeBase;

class APP_Game
{
public:
    // The screen modes; each number selects one singleton screen.
    enum GAMEMODE
    {
        GAMEMODE_SPLASH = 0,
        GAMEMODE_GAME = 1,
        GAMEMODE_MAINMENU = 2,
        GAMEMODE_OPTIONS = 3,
        GAMEMODE_CHOOSEMISSION = 4,
        GAMEMODE_CUSTOMISEMISSION = 5,
        GAMEMODE_LOADGAME = 6,
        GAMEMODE_LOADINGSCREEN = 7,
        GAMEMODE_MODS = 8,
        GAMEMODE_COMPASS = 9,
        GAMEMODE_NONE = 10, // before the first switch
    };

    APP_Game();
    virtual ~APP_Game() = default;

    // Fills every folder field from the user's application-data folder + "/quorvane3",
    // creates them, and makes the installed resource folder the working folder.
    void InitDirectories();
    // Sets UserFolder (no trailing "/") and every subfolder field derived from it; creates
    // nothing.
    void SetUserFolder(const std::string& folder);
    // Creates UserFolder and its subfolders, in the start-up's order; what exists is kept.
    void CreateDirectories();

    float MinScreenHeight = 768.0f;           // the smallest window height accepted
    float MinScreenWidth = 1024.0f;           // the smallest window width accepted
    std::string UserFolder;                   // application-data folder + "/quorvane3"
    std::string SaveGameFolder;               // UserFolder + "/savegames"
    std::string ScreenshotFolder;             // UserFolder + "/screenshots"
    std::string SteamFriendsFolder;           // UserFolder + "/steamfriends" (created, stays empty)
    std::string PatchFolder;                  // UserFolder + "/patches": downloaded updates
    std::string WebDebugFolder;               // UserFolder + "/webdebug": reply pages of the update check
    std::string ModFolder;                    // UserFolder + "/mods": the user's mods
    std::string OverridesFolder;              // UserFolder + "/overrides"
    GUI_GameModeBase* PCurrentMode = nullptr; // null until the first mode switch
    GAMEMODE GameMode = GAMEMODE_NONE;
    std::string VersionString;             // "1.14": written into saved games and assertion reports
    float Version;                         // 1.14: sent with the update request
    uint32_t ColourBlack = 0xFF000000u;    // the usual text colour of the screens
    uint32_t ColourDarkGrey = 0xFF3D3D3Du; // (61, 61, 61)
    uint32_t ColourGrey = 0xFF6E6E6Eu;     // (110, 110, 110)
    int RenderTargetWidth = 0;             // the transition render target, set when drawing starts
    int RenderTargetHeight = 0;
};

// The process-wide application object, built on first use.
APP_Game* GetGame();
