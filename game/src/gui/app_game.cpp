// The application object: start-up and shut-down, the per-user folder and its subfolders, the
// display preferences, the current game mode and the per-frame procedure; it hands its version to
// the engine's reports.
#include "app_game.h"

#include "GCommandLine.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "GTimer.h"
#include "GUI_Cursor.h"
#include "GUI_GameModeBase.h"
#include "GUI_MusicManager.h"
#include "GUI_ParticleManager.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "GUI_TextureCache.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "GUtils.h"
#include "GVertexBuffer.h"
#include "IniLoader.h"
#include "LibTextEngine.h"
#include "PlatformUtils.h"
#include "SIM_Achievements.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Notices.h"
#include "SIM_Simulation.h"
#include "SIM_Statistics.h"
#include "SIM_ThreadManager.h"
#include "TextureHistory.h"
#include "app_options.h"

#include <SDL.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

namespace
{
constexpr const char* kUserFolderName = "/quorvane3";
constexpr const char* kPrefsFile = "/prefs.ini";
constexpr const char* kCrashGuardFile = "/firstruncrash.txt"; // present: the last start did not get drawing
constexpr const char* kWindowTitle = "Quorvane 3";
constexpr const char* kIconFile = "data/bitmaps/quorvane3_icon.png";
constexpr int kGlobalVertices = 5000;
constexpr int kScreenshotNameSize = 512;
constexpr unsigned int kScreenshotKey = SDL_SCANCODE_F8;

// Created in this order under the user folder.

// The four fonts as the build bakes them: 23 rows of 10 cells each.
constexpr int kFontRows = 23;
constexpr int kFontColumns = 10;
struct FontFile
{
    const char* Texture;
    int NativeSize;
    int Cell;
    float DrawSize; // the size SetFont draws it at
};
constexpr FontFile kFonts[] = {
    {"Open Sans Semibold_24.dds", 24, 30, 22.0f},
    {"Open Sans ExtraBold_36.dds", 36, 45, 36.0f},
    {"Open Sans Bold_24.dds", 24, 30, 24.0f},
    {"Open Sans ExtraBold_32.dds", 32, 36, 32.0f},
};

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A start-up failure also goes to stderr, for a start from a terminal or a script.
void ReportFailure(const char* reason)
{
    std::fprintf(stderr, "quorvane3: %s\n", reason);
}

// The art's icon, when the resource folder has it.
void SetWindowIcon()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(kIconFile, &width, &height, &channels, 4);
    if (!window || !pixels)
    {
        stbi_image_free(pixels);
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon)
    {
        SDL_SetWindowIcon(window, icon); // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}

// A start after a complete shut-down in the same process (the tests start the program once
// per case) begins as a new process would: nothing released, no mode current (shut-down
// deactivated it), no frame drawn, no music playing (the sounds' shut-down stopped it), the
// options, the career statistics and the achievements read afresh from this user folder,
// and the mission catalogue from the folders and mods of this start at its first use.
void ForgetPreviousRun(APP_Game& game)
{
    if (!game.BReleased) return;
    game.BReleased = false;
    game.PCurrentMode = nullptr;
    game.GameMode = APP_Game::GAMEMODE_NONE;
    game.FramesDrawn = 0;
    // A transition the shut-down's closing windows started does not play on into this start.
    GUI_GetTransition()->BRunning = false;
    GUI_GetTransition()->BSuppressNew = false;
    *GUI_GetMusic() = GUI_MusicManager();
    APP_GetOptions()->FilePath = game.UserFolder + "/config.txt";
    APP_GetOptions()->Load();
    SIM_Statistics* statistics = SIM_GetStatistics();
    statistics->All.clear();
    statistics->MissionsBeaten.clear();
    SIM_GetAchievements()->Release(); // read again, with the unlocked ones, by the next game
    SIM_GetAchievements()->BInitialised = false;
    SIM_MissionManager* missions = SIM_GetMissions();
    missions->PCurrent = nullptr;
    for (SIM_Mission* mission : missions->Missions)
        delete mission;
    missions->Missions.clear();
    missions->BStale = false;
}

// Deletes every window the window manager still lists (full-screen, modal, plain, then those
// waiting to die): none of them outlives the run it belongs to. Each destructor takes its
// window out of every list, and may delete others.
void CloseEveryWindow()
{
    GUI_WindowManager* manager = GUI_GetWindowManager();
    for (std::vector<GUI_WindowBase*>* list :
         {&manager->FullScreenWindows, &manager->ModalWindows, &manager->Windows})
        while (!list->empty())
            delete list->back();
    manager->PruneDeadWindows();
}

void Sleep(uint32_t ms)
{
    if (APP_Game::PSleep)
        APP_Game::PSleep(ms);
    else
        SDL_Delay(ms);
}
} // namespace

bool BActive = false;
bool BSilentRestart = false;
bool BDispatchingInput = false;

APP_Game::APP_Game()
{
    // The engine's assertion reports carry the version from here on.
    SetBuildString(VersionString.c_str());
}

void APP_Game::SetUserFolder(const std::string& folder)
{
    APP_GetEnvironment()->SetUserFolder(folder);
}

void APP_Game::CreateDirectories()
{
    APP_GetEnvironment()->CreateDirectories();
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

void APP_Game::WritePrefs(GEngine::VideoMode const& mode, bool windowed)
{
    FILE* pfile = PlatformUtils::OpenFile(UserFolder + kPrefsFile, "wt");
    GAssert(pfile != nullptr, __FILE__, __LINE__, "pfile");
    if (!pfile) return;
    std::fprintf(pfile, "[prefs]\nwidth = %d\nheight = %d\ndisplay = %d\nwindowed = %d\n", mode.Width,
                 mode.Height, mode.Display, windowed ? 1 : 0);
    std::fclose(pfile);
}

GEngine::VideoMode APP_Game::ChooseVideoMode(int desktopWidth, int desktopHeight, bool& windowed)
{
    GetDebug()->Debug("Desktop resolution is %d x %d", desktopWidth, desktopHeight);
    if (desktopHeight < MinScreenHeight)
    {
        desktopHeight = static_cast<int>(MinScreenHeight);
        GetDebug()->ErrorOut("WARNING: Desktop Screen Resolution is below MinScreenHeight");
    }
    GEngine::VideoMode mode(desktopWidth, desktopHeight, 0, "UNDEFINED");
    windowed = false;

    const std::string prefs = UserFolder + kPrefsFile;
    if (!FileExists(prefs))
        WritePrefs(mode, false);
    else
    {
        IniLoader ini;
        ini.LoadSection("prefs", prefs.c_str());
        mode.Width = ini.GetValueI("width");
        mode.Height = ini.GetValueI("height");
        const int display = ini.GetValueI("display");
        mode.Display = display > 0 ? static_cast<unsigned int>(display) : 0u;
        windowed = ini.GetValueI("windowed") != 0;
        GetDebug()->Debug("Loaded Config: %dx%d@%d [%s]", mode.Width, mode.Height, mode.Display,
                          windowed ? "windowed" : "fullscreen");
        bool raised = false;
        if (mode.Width < MinScreenWidth)
        {
            mode.Width = static_cast<int>(MinScreenWidth);
            raised = true;
        }
        if (mode.Height < MinScreenHeight)
        {
            mode.Height = static_cast<int>(MinScreenHeight);
            raised = true;
        }
        if (raised)
        {
            windowed = true;
            WritePrefs(mode, windowed);
        }
    }

    const std::string guard = UserFolder + kCrashGuardFile;
    if (FileExists(guard))
    {
        GetDebug()->ErrorOut("First run crash detected, switching to windowed mod automagically");
        windowed = true;
        WritePrefs(mode, windowed);
    }
    else if (FILE* file = PlatformUtils::OpenFile(guard, "wt"))
        std::fclose(file); // a guard that cannot be made only loses the next start's fallback
    return mode;
}

int APP_Game::GetRenderTargetSize(int size)
{
    if (size <= 512) return 512;
    if (size <= 1024) return 1024;
    if (size <= 2048) return 2048;
    return 4096;
}

bool APP_Game::Init3D()
{
    GEngine* engine = GEngine::GetEngine();
    GetDebug()->DebugOut("Initialising 3D Engine");
    if (!engine->Init3D())
    {
        GError("Failed to initialise 3D Engine", __FILE__, __LINE__);
        return false;
    }
    engine->AddBitmapDirectories("data/bitmaps");
    engine->AddBitmapDirectories(UserFolder);
    GetDebug()->DebugOut("Initialising global vertex buffer");
    GVertexBuffer::GlobalVB.Initialise(kGlobalVertices, true);
    engine->CreateRenderTarget(512, 256, "rt_minister_compositor", true);
    GUI_GetShaderManager()->LoadShaders("data/shaders/*.fx");
    GUI_GetTextureCache()->Preload();
    RenderTargetWidth = GetRenderTargetSize(engine->CurrentMode.Width);
    RenderTargetHeight = GetRenderTargetSize(engine->CurrentMode.Height);
    engine->CreateRenderTarget(RenderTargetWidth, RenderTargetHeight, "rt_transition", false);
    return true;
}

bool APP_Game::InitText()
{
    LibTextEngine* text = GetTextEngine();
    text->Initialise();
    bool complete = true;
    for (const FontFile& font : kFonts)
    {
        const std::string widths = std::string("data/fonts/") + font.Texture + ".dat";
        if (!text->AddFont(widths.c_str(), font.Texture, font.NativeSize, font.Cell, kFontRows, kFontColumns))
            complete = false; // all four are tried, so the log names every missing one
    }
    if (complete) return true;
    const char* message =
        "Detected corrupted or missing files in install. Please reinstall Quorvane 3 to repair.";
    ReportFailure(message);
    PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Error", message, "Quit", "");
    return false;
}

bool APP_Game::InitApp()
{
    InitDirectories();
    GetDebug()->Initialise(UserFolder);

    GEngine* engine = GEngine::GetEngine();
    int desktopWidth = 0, desktopHeight = 0;
    engine->GetDesktopSize(desktopWidth, desktopHeight);
    bool windowed = false;
    const GEngine::VideoMode mode = ChooseVideoMode(desktopWidth, desktopHeight, windowed);

    // A window that cannot be made shows up as the failure of Init3D below.
    engine->Initialise(kWindowTitle, mode, windowed, nullptr);
    ForgetPreviousRun(*this);
    APP_GetOptions();
    GRandom::Init(40000, APP_GetOptions()->GetBool("OPTIONS_RANDOMSTART") ? -1 : 1);
    if (!Init3D())
    {
        ReportFailure("Failed to initialise 3D Engine");
        return false; // the guard stays, so the next start is windowed
    }
    PlatformUtils::RemoveFile(UserFolder + kCrashGuardFile);
    SetWindowIcon();
    SIM_GetStatistics()->Load();
    GUI_GetTutorial()->Initialise();
    GUI_ParticleManager::Open();
    if (!InitText()) return false;

    APP_Input* input = GetInput();
    input->Initialise();
    input->PTarget = this;
    // Without an audio device this logs once and the game runs silently.
    GUI_GetSounds()->Initialise();
    // A transition redraws whichever mode is current when it captures the old screen.
    GUI_GetTransition()->DrawCurrentMode = [this]
    {
        if (PCurrentMode) PCurrentMode->Draw();
    };

    if (GGetCommandLine()->HasLine("-silent"))
    {
        SetGameMode(GAMEMODE_MAINMENU);
        SetGameMode(GAMEMODE_OPTIONS);
    }
    else
        SetGameMode(GAMEMODE_SPLASH);
    return true;
}

void APP_Game::ReleaseResources()
{
    if (BReleased) return; // a second request (a close after the menu's quit) finds nothing to release
    GEngine* engine = GEngine::GetEngine();
    // A job that is still held ends before anything it uses is released. Nothing may call
    // this inside the input batch while a job runs: the job may wait for the renderer lock
    // that the batch holds.
    GAssert(!(BDispatchingInput && SIM_GetThreadManager()->IsThreadRunning()), __FILE__, __LINE__,
            "no quit from input while a job runs");
    SIM_GetThreadManager()->AbandonThread();
    engine->LockRenderer(__FILE__, __LINE__);
    if (PCurrentMode) PCurrentMode->Deactivate();
    // The layers above close their windows while the window manager and the sounds still exist.
    if (PReleaseWindows) PReleaseWindows();
    // Emitters and their configurations go with the device their textures live on.
    GUI_ParticleManager::Close();
    GUI_GetShaderManager()->Release();
    // Windows left open close while the game they show still exists.
    CloseEveryWindow();
    if (SIM_GetSimulation()->BInitialised)
    {
        // The game's screen and windows go while their neurons still exist (as a return to
        // the menu releases them), so none is left pointing at a released game.
        SIM_GetNotices()->ReleaseGameScreen();
        SIM_GetSimulation()->Release();
    }
    GetTextEngine()->Release();
    GVertexBuffer::GlobalVB.Release();
    engine->Release();
    engine->UnlockRenderer();
    GUI_GetSounds()->Shutdown();
    BActive = false;
    BReleased = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void APP_Game::SilentRestart()
{
    BSilentRestart = true;
    ReleaseResources();
}

void APP_Game::RegisterMode(GAMEMODE mode, ModeAccessor accessor)
{
    if (mode >= 0 && mode < kModeCount) ModeScreens[mode] = accessor;
}

void APP_Game::SetGameMode(GAMEMODE mode)
{
    GameMode = mode;
    if (mode < 0 || mode >= kModeCount || !ModeScreens[mode]) return; // recorded only
    GUI_GameModeBase* previous = PCurrentMode;
    PCurrentMode = ModeScreens[mode]();
    GAssert(PCurrentMode != nullptr, __FILE__, __LINE__, "PCurrentMode");
    if (PCurrentMode == previous) return;
    GetDebug()->Debug("Game mode %d", static_cast<int>(mode));
    // The new screen is current already while the old one leaves, so a key receiver freed
    // in a Deactivate is looked for on the new mode, where it is not held.
    if (previous) previous->Deactivate();
    if (PCurrentMode) PCurrentMode->Activate();
}

void APP_Game::GameProc()
{
    GTimer frame;
    frame.StartTimer();
    GetInput()->Process();
    GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_ARROW);
    GUI_GetMusic()->Process();
    GUI_GetSounds()->Process();

    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    if (PCurrentMode) PCurrentMode->ProcessInput();
    GetTextureHistory().Reset();
    engine->BeginRender();
    if (PCurrentMode) PCurrentMode->Draw();
    GUI_GetTransition()->Draw();
    engine->EndRender();
    engine->Flip();
    engine->UnlockRenderer();
    // Assertions that the worker met wait for this thread to show their boxes.
    GShowPendingAssertions();
    // After input and drawing: what a frame's clicks asked of the layers above (a mode switch).
    if (PAfterFrame) PAfterFrame();
    if (++FramesDrawn == 1) GetDebug()->DebugOut("First frame presented");

    frame.Update();
    const double spent = frame.Total;
    if (spent < kFrameMs) Sleep(static_cast<uint32_t>(kFrameMs - spent));
}

void APP_Game::SetFont(FONTS font)
{
    // Any other number draws with no font.
    const int index = static_cast<int>(font);
    if (index >= 0 && index < static_cast<int>(std::size(kFonts)))
        GetTextEngine()->SetCurrentFont(kFonts[index].Texture, kFonts[index].DrawSize);
    else
        GetTextEngine()->SetCurrentFont("", 0.0f);
}

void APP_Game::SetKeyboardHandler(GUI_WindowBase* window)
{
    GAssert(window != nullptr, __FILE__, __LINE__, "pwin");
    if (PCurrentMode) PCurrentMode->SetKeyboardHandler(window);
}

void APP_Game::FreeKeyboardHandler(GUI_WindowBase* window)
{
    GAssert(window != nullptr, __FILE__, __LINE__, "pwin");
    if (PCurrentMode) PCurrentMode->FreeKeyboardHandler(window);
}

void APP_Game::SaveScreenshot()
{
    char name[kScreenshotNameSize] = {};
    const TimeParts now = PlatformUtils::GetTimePartsForNow(true);
    std::snprintf(name, sizeof(name), "%s/screenshot_%02d-%02d-%4d_%02d-%02d-%02d.jpg",
                  ScreenshotFolder.c_str(), now.Day, now.Month, now.Year, now.Hours, now.Minutes,
                  now.Seconds);
    GEngine::GetEngine()->SaveScreenshot(name, GEngine::IMAGE_JPEG);
}

void APP_Game::HandleKey(unsigned int scancode)
{
    if (scancode == kScreenshotKey)
    {
        SaveScreenshot();
        return;
    }
    if (PCurrentMode) PCurrentMode->HandleKey(scancode);
}

void APP_Game::HandleCharacter(char c)
{
    if (PCurrentMode) PCurrentMode->HandleCharacter(c);
}

bool APP_Game::CheckClick()
{
    if (PCurrentMode) PCurrentMode->CheckClick();
    return PCurrentMode != nullptr;
}

bool APP_Game::CheckRightClick()
{
    if (PCurrentMode) PCurrentMode->CheckRightClick();
    return PCurrentMode != nullptr;
}

void APP_Game::MouseWheelUp()
{
    if (PCurrentMode) PCurrentMode->MouseWheelUp();
}

void APP_Game::MouseWheelDown()
{
    if (PCurrentMode) PCurrentMode->MouseWheelDown();
}

APP_Game* GetGame()
{
    static APP_Game game;
    return &game;
}
