// The application object: start-up and shut-down, the per-user folder and its subfolders, the
// display preferences, the current game mode and the per-frame procedure.
//
// One process-wide instance through GetGame(), built on first use and destroyed at exit.
//
// Start-up (InitApp, called once by the event loop's start) fills and creates the folders under
// the user's application-data folder (PlatformUtils::GetUserPersonalDirectory, so
// $XDG_DATA_HOME/quorvane3), makes the installed resource folder the working folder, reads
// "prefs.ini", applies the crash guard "firstruncrash.txt", opens the window, starts drawing,
// loads the fonts and enters the first game mode. Shut-down (ReleaseResources) waits for a
// worker job, releases the mode, the shaders, the simulation and the device, marks the program
// inactive and posts the quit event that ends the loop.
//
// Game modes: each number has one singleton screen, named by an accessor in the mode table.
// The windowed program registers the screens (APP_RegisterScreens); the headless runner and
// the simulation's tests register none, so SetGameMode only records the number there. The
// simulation switches through its notices (APP_TurnRoad calls SetGameMode), never by writing GameMode.
//
// Input: APP_Input hands every click, wheel step, key and character to this object (its
// input target), which passes it to the current mode; F8 takes a screenshot instead.
//
// Threads: main thread only, except VersionString (fixed at construction, read by assertion
// reports on any thread) and SetGameMode, which a job's completion steps call on the main
// thread. GameProc holds the renderer lock from the mode's input step to the buffer swap.
#pragma once

#include "APP_Environment.h"
#include "APP_Input.h"
#include "GEngine.h"

#include <cstdint>
#include <string>

class GUI_GameModeBase;
class GUI_WindowBase;

class APP_Game : public APP_InputTarget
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
    static constexpr int kModeCount = 10;

    // The four bitmap fonts, each drawn at its own size (see SetFont).
    enum FONTS
    {
        FONT_SEMIBOLD_22 = 0,
        FONT_EXTRABOLD_36 = 1,
        FONT_BOLD_24 = 2,
        FONT_EXTRABOLD_32 = 3,
    };

    // The screen of a mode, built on its first use.
    using ModeAccessor = GUI_GameModeBase* (*)();

    APP_Game();
    ~APP_Game() override = default;

    // ---- Start-up and shut-down ----
    // The whole start-up; false when the program cannot run (the reason was shown in a box
    // and written to stderr).
    bool InitApp();
    // Fills every folder field from the user's application-data folder + "/quorvane3",
    // creates them, and makes the installed resource folder the working folder.
    void InitDirectories();
    // Sets UserFolder (no trailing "/") and every subfolder field derived from it; creates
    // nothing.
    void SetUserFolder(const std::string& folder);
    // Creates UserFolder and its subfolders, in the start-up's order; what exists is kept.
    void CreateDirectories();
    // The window's mode and windowed flag from the desktop size, "prefs.ini" and the crash
    // guard, writing "prefs.ini" where a rule says so and creating the guard file.
    GEngine::VideoMode ChooseVideoMode(int desktopWidth, int desktopHeight, bool& windowed);
    // Rewrites "prefs.ini" whole.
    void WritePrefs(GEngine::VideoMode const& mode, bool windowed);
    // Starts drawing: context, texture folders, the shared vertex buffer, render targets,
    // shaders. False when the device could not start.
    bool Init3D();
    // Loads the four fonts; false (after the "Error" box) when any is missing.
    bool InitText();
    // Shut-down; also the window's close, the main menu's quit and Escape.
    void ReleaseResources();
    // Shut-down followed by a relaunch with "-silent" (a display-mode change).
    void SilentRestart();
    // The side of the transition render target for a window side: 512, 1024, 2048 or 4096.
    static int GetRenderTargetSize(int size);

    // ---- Game modes and frames ----
    // Names the screen of a mode number (0..9); null removes it.
    void RegisterMode(GAMEMODE mode, ModeAccessor accessor);
    // Switches the mode: records the number; for a registered number the old screen's
    // Deactivate and the new one's Activate run, unless it is already current.
    void SetGameMode(GAMEMODE mode);
    // One frame: input step, the mode's input and drawing under the renderer lock, pacing.
    void GameProc();
    // Makes one of the four fonts current at its drawing size.
    void SetFont(FONTS font);
    void SetKeyboardHandler(GUI_WindowBase* window);
    void FreeKeyboardHandler(GUI_WindowBase* window);
    // Asks the next frame's buffer swap to write the window to
    // "<ScreenshotFolder>/screenshot_DD-MM-YYYY_HH-MM-SS.jpg".
    void SaveScreenshot();
    void RenderFont() {}

    // ---- Input from APP_Input ----
    void HandleKey(unsigned int scancode) override;
    void HandleCharacter(char c) override;
    bool CheckClick() override;
    bool CheckRightClick() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    float MinScreenHeight = 768.0f; // the smallest window height accepted
    float MinScreenWidth = 1024.0f; // the smallest window width accepted

    // The version ("1.14", in saved games and assertion reports; 1.14 in the update request)
    // and the user's folders are the lower layers' record (APP_Environment), named here.
    std::string& VersionString = APP_GetEnvironment()->VersionString;
    float& Version = APP_GetEnvironment()->Version;
    std::string& UserFolder = APP_GetEnvironment()->UserFolder;
    std::string& SaveGameFolder = APP_GetEnvironment()->SaveGameFolder;
    std::string& ScreenshotFolder = APP_GetEnvironment()->ScreenshotFolder;
    std::string& SteamFriendsFolder = APP_GetEnvironment()->SteamFriendsFolder;
    std::string& PatchFolder = APP_GetEnvironment()->PatchFolder;
    std::string& WebDebugFolder = APP_GetEnvironment()->WebDebugFolder;
    std::string& ModFolder = APP_GetEnvironment()->ModFolder;
    std::string& OverridesFolder = APP_GetEnvironment()->OverridesFolder;

    GUI_GameModeBase* PCurrentMode = nullptr; // null until the first switch to a registered mode
    GAMEMODE GameMode = GAMEMODE_NONE;
    uint32_t ColourBlack = 0xFF000000u;    // the usual text colour of the screens
    uint32_t ColourDarkGrey = 0xFF3D3D3Du; // (61, 61, 61)
    uint32_t ColourGrey = 0xFF6E6E6Eu;     // (110, 110, 110)
    int RenderTargetWidth = 0;             // the transition render target, set by Init3D
    int RenderTargetHeight = 0;

    ModeAccessor ModeScreens[kModeCount] = {}; // the mode table; empty entries only record
    bool BReleased = false;                    // ReleaseResources has run
    long FramesDrawn = 0;                      // frames presented since start-up

    // Frame pacing: a frame shorter than this sleeps the rest, so frame-counted delays keep
    // their speed where vertical sync does not hold the swap (Xvfb, many drivers).
    static constexpr float kFrameMs = 16.0f;
    // How the pacing sleeps; tests put a function that moves their fake clock.
    static inline void (*PSleep)(uint32_t ms) = nullptr;

    // What the layers above the toolkit add to shut-down and to every frame, installed by the
    // application at start-up (APP_InstallTurnRoad); null adds nothing.
    // ReleaseResources, under the renderer lock after the mode's Deactivate: windows that must
    // go while the window manager and the sounds still exist (the achievement pop-ups).
    static inline void (*PReleaseWindows)() = nullptr;
    // GameProc, after the buffer swap and the pending assertion boxes: a mode switch a click of
    // this frame asked for (the last achievement pop-up's way back to the main menu).
    static inline void (*PAfterFrame)() = nullptr;
};

// The program's state, which the event loop (app/APP_MainLoop) reads and sets.
// Active: frames are drawn and input is dispatched. Set by a successful start-up and by focus
// gained; cleared by focus lost and by shut-down (ReleaseResources).
extern bool BActive;
// A relaunch with "-silent" was asked for (SilentRestart); read once after the loop.
extern bool BSilentRestart;
// The loop is handing queued input to the screens (the renderer lock is held); shut-down
// asserts that no job runs then.
extern bool BDispatchingInput;

// The process-wide application object, built on first use.
APP_Game* GetGame();
