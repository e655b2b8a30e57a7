// The program's one loop: SDL events, the queue of input between frames, and one frame per idle pass.
#include "APP_MainLoop.h"

#include "GUI_Game.h"

#include "APP_CrashHandler.h"
#include "APP_Input.h"
#include "APP_OnlineUpdater.h"
#include "APP_TurnRoad.h"
#include "APP_UIQuery.h"
#include "GCommandLine.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ChooseMission.h"
#include "GUI_Compass.h"
#include "GUI_Cursor.h"
#include "GUI_CustomiseMission.h"
#include "GUI_LoadGame.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MainMenu.h"
#include "GUI_Mods.h"
#include "GUI_Options.h"
#include "GUI_Sounds.h"
#include "GUI_SplashScreen.h"
#include "GUtils.h"
#include "PlatformUtils.h"
#include "SIM_Statistics.h"
#include "app_game.h"
#include "app_modsupport.h"

#include <cstdio>
#include <deque>

namespace
{
constexpr Uint32 kInactiveSleepMs = 100;

std::deque<SDL_Event> InputQueue; // whole copies, in arrival order

bool IsQueuedInput(Uint32 type)
{
    switch (type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

void DispatchQueuedInput()
{
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    BDispatchingInput = true;
    while (!InputQueue.empty() && BActive)
    {
        const SDL_Event event = InputQueue.front();
        InputQueue.pop_front();
        HandleSDLEvent(event);
    }
    BDispatchingInput = false;
    engine->UnlockRenderer();
}

void HandleWindowEvent(SDL_WindowEvent const& window)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        BActive = true;
        GUI_GetSounds()->ResumeSounds();
        SIM_GetStatistics()->PauseAppTimer(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        BActive = false;
        GUI_GetSounds()->PauseSounds();
        SIM_GetStatistics()->PauseAppTimer(true);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Obeyed only with the focus, so a close aimed at another window does nothing.
        if (!BActive) break;
        GetDebug()->DebugOut("Window close");
        GetGame()->ReleaseResources();
        break;
    default:
        break;
    }
}

// SDL's drivers that show nothing: it falls back on them when it finds no X or Wayland display,
// and the game would then run unseen. Only a run that asked for one by SDL_VIDEODRIVER (a
// list of names, tried in order) keeps it.
bool IsUnaskedInvisibleDriver(const char* driver)
{
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    for (const char* name = asked; name && *name;)
    {
        const char* end = SDL_strchr(name, ',');
        const size_t length = end ? static_cast<size_t>(end - name) : SDL_strlen(name);
        if (length == SDL_strlen(driver) && SDL_strncasecmp(name, driver, length) == 0) return false;
        name = end ? end + 1 : nullptr;
    }
    return true;
}

void HandleDrop(char* path)
{
    if (!path) return;
    GetDebug()->Debug("User Dropped file: %s", path);
    if (!APP_GetModSupport()->HotAddMod(path)) APP_ModSupport::ShowImportFailedBox(path);
    SDL_free(path);
}

} // namespace

void APP_RegisterScreens()
{
    APP_Game* game = GetGame();
    game->RegisterMode(APP_Game::GAMEMODE_SPLASH,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetSplashScreen()); });
    game->RegisterMode(APP_Game::GAMEMODE_GAME, [] { return static_cast<GUI_GameModeBase*>(GUI_GetGame()); });
    game->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetMainMenu()); });
    game->RegisterMode(APP_Game::GAMEMODE_OPTIONS,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetOptions()); });
    game->RegisterMode(APP_Game::GAMEMODE_CHOOSEMISSION,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetChooseMission()); });
    game->RegisterMode(APP_Game::GAMEMODE_CUSTOMISEMISSION,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetCustomiseMission()); });
    game->RegisterMode(APP_Game::GAMEMODE_LOADGAME,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetLoadGame()); });
    game->RegisterMode(APP_Game::GAMEMODE_LOADINGSCREEN,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetLoadingScreen()); });
    game->RegisterMode(APP_Game::GAMEMODE_MODS, [] { return static_cast<GUI_GameModeBase*>(GUI_GetMods()); });
    game->RegisterMode(APP_Game::GAMEMODE_COMPASS,
                       [] { return static_cast<GUI_GameModeBase*>(GUI_GetCompass()); });
}

int APP_StartUp(int argc, const char** argv, void (*registerScreens)())
{
    const std::string userFolder = PlatformUtils::GetUserPersonalDirectory() + "/quorvane3/";
    EnsureDirectoryExists(userFolder.c_str());
    InstallCrashHandler(userFolder + "crash.log");

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "quorvane3: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); IsUnaskedInvisibleDriver(driver))
    {
        std::fprintf(stderr,
                     "quorvane3: cannot start video: no display (no X or Wayland display; SDL fell back on "
                     "its \"%s\" driver, which shows nothing). Set DISPLAY or WAYLAND_DISPLAY, or "
                     "SDL_VIDEODRIVER=%s to run unseen.\n",
                     driver, driver);
        SDL_Quit();
        return 1;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    GGetCommandLine()->Initialise(argc, argv);
    if (registerScreens) registerScreens();
    APP_GetUIQuery()->Start(); // test-only, off unless QV_UIQUERY is set

    // The simulation's notices and the toolkit's hooks reach the screens from the first mod
    // scan on.
    APP_InstallTurnRoad();
    BActive = GetGame()->InitApp();
    if (!BActive) return 1; // the reason is on stderr and in its box
    BSilentRestart = false;
    InputQueue.clear();
    // A start after a shut-down in this process begins as a new process would: the update
    // check may run again, and the mod registry is read afresh from this start's folders
    // (its texture folders join the device's again).
    static int starts = 0;
    if (++starts > 1)
    {
        APP_GetOnlineUpdater()->BStartTried = false;
        APP_ModSupport* mods = APP_GetModSupport();
        mods->ReportedOversized.clear();
        mods->PendingImports.clear();
        mods->LoadSubFolders();
    }
    return 0;
}

bool APP_LoopPass()
{
    SDL_Event event;
    if (!SDL_PollEvent(&event))
    {
        if (!InputQueue.empty()) DispatchQueuedInput();
        if (BActive)
        {
            // A mod dropped while a job ran is imported on the first frame without one.
            APP_GetModSupport()->ProcessPendingImports();
            GetGame()->GameProc();
            GUI_GetCursor()->UpdateCursor();
            APP_GetUIQuery()->Frame();
        }
        else
            SDL_Delay(kInactiveSleepMs);
        return true;
    }
    if (IsQueuedInput(event.type))
    {
        InputQueue.push_back(event);
        return true;
    }
    if (event.type == SDL_QUIT)
    {
        // A quit from the system (not the one shut-down posts) releases like a window close.
        if (!GetGame()->BReleased) GetGame()->ReleaseResources();
        return false;
    }
    HandleSDLEvent(event);
    return true;
}

void APP_EndLoop()
{
    if (BSilentRestart) RestartGame();
    SDL_Quit();
}

void HandleSDLEvent(SDL_Event const& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        GetInput()->OnMouseMessage(event);
        break;
    case SDL_KEYDOWN:
        // A held Escape must not walk on through the screens it leaves (and quit at the menu):
        // only its fresh press is forwarded. Other keys keep their repeats.
        if (event.key.repeat != 0 && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) break;
        GetInput()->OnKeyboardMessage(event);
        break;
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        GetInput()->OnKeyboardMessage(event);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_DROPFILE:
        HandleDrop(event.drop.file);
        break;
    case SDL_DROPTEXT:
        SDL_free(event.drop.file); // dropped text is not a mod; its copy is ours to free
        break;
    default:
        break;
    }
}

void RestartGame()
{
    PlatformUtils::LaunchApplication(PlatformUtils::GetSelfExecutable(), {"-silent"});
}

std::size_t APP_QueuedInput()
{
    return InputQueue.size();
}
