/*
 * Brings the game up inside a benchmark process and measures it. A headless start sets up the data
 * alone, while the full start keeps its result in a function-local static, so the program comes up
 * once per process. Both first make a temporary user folder and point the game at it before the
 * options and statistics load. Once missions are listed, new games can be built and counted, and
 * the frame timer then draws the open windows and reduces its samples to a median.
 */
#include "QVBench.h"

#include "APP_MainLoop.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_LoadingScreen.h"
#include "GUI_StartScreen.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowManager.h"
#include "PlatformUtils.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_RecordAnswers.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_Statistics.h"
#include "app_game.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace qvbench
{
namespace
{
std::vector<std::string>& Made()
{
    static std::vector<std::string> folders;
    return folders;
}
} // namespace

std::string FreshUserFolder(const char* name)
{
    // mkdtemp replaces the six X's inside this string, so after the call it holds the real path:
    // "qv_bench" may turn into /tmp/qv_bench_a1B2c3.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return "";
    // Calling Made() here constructs the list before the handler is registered. Exit work runs in
    // reverse order, so the handler still finds the vector alive. Nothing is taken out of the
    // list, so the handler is registered just once.
    if (Made().empty())
        std::atexit(
            []
            {
                // With an error code remove_all reports failure without throwing; an exception
                // leaving an exit handler would end the process through std::terminate.
                std::error_code ignored;
                for (const std::string& folder : Made())
                    std::filesystem::remove_all(folder, ignored);
            });
    Made().push_back(pattern);
    return pattern;
}

bool StartHeadless(const char* name)
{
    const std::string user = FreshUserFolder(name);
    if (user.empty()) return false;
    GetGame()->SetUserFolder(user);
    GetGame()->CreateDirectories();
    if (PlatformUtils::SetWorkingDir(PlatformUtils::GetResourceDirectory()) != 0) return false;
    GetDebug()->Initialise(user);
    APP_GetOptions();
    SIM_GetStatistics()->Load();
    SIM_InstallRecordAnswers(); // the game's turn road does it at start-up
    APP_GetModSupport();
    SIM_Mission* mission = SIM_MissionSetup::FirstInBrowser();
    if (!mission) return false;
    SIM_MissionSetup::SetMission(mission);
    return true;
}

bool StartProgram(const char* name)
{
    // The lambda runs on the first call alone, so a later call's name is ignored and a failed
    // start is not tried again.
    static const bool started = [name]
    {
        const std::string user = FreshUserFolder(name);
        if (user.empty()) return false;
        // This has to come before APP_StartUp so that start-up sees it; the final 1 replaces a
        // value inherited from the shell.
        setenv("XDG_DATA_HOME", user.c_str(), 1);
        const char* argv[] = {"quorvane3", "-silent"};
        if (APP_StartUp(2, argv) != 0) return false;
        // A player who has seen them: no tutorial message over what is timed.
        for (GUI_TutorialEvent* event : GUI_GetTutorial()->Events)
            GUI_GetTutorial()->Seen.push_back(event);
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        return !missions->Missions.empty();
    }();
    return started;
}

bool StartOnLargestMission(const char* name)
{
    static const bool started = [name]
    {
        if (!StartProgram(name)) return false;
        // The search leaves the last mission it tried set up, so the winner is set again and its
        // game built before the mode changes.
        SIM_MissionSetup::SetMission(LargestMission());
        SIM_GetGameplay()->MultithreadNewGame();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        GUI_GetTransition()->BRunning = true;
        GUI_GetTransition()->BSuppressNew = true;
        return true;
    }();
    return started;
}

bool PlayNewGame(SIM_Mission* mission)
{
    SIM_MissionManager* missions = SIM_GetMissions();
    // As the mission screen sets it up: the mission's options (term length) with it.
    SIM_MissionSetup::SetMission(mission ? mission : missions->Missions.front());
    SIM_GetGameplay()->NewGame();
    GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
    // Each pass sleeps at least 1 ms, so the wait lasts 20 seconds or more before it gives up. The
    // main loop is kept turning meanwhile.
    for (int i = 0; i < 20000 && !loading->BReady.load(); ++i)
    {
        SDL_Delay(1);
        APP_LoopPass();
    }
    if (!loading->BReady.load()) return false;
    loading->CheckClick();
    for (int i = 0; i < 200 && GetGame()->GameMode != APP_Game::GAMEMODE_GAME; ++i)
        APP_LoopPass();
    GUI_StartScreen::Close(); // the briefing covers the map
    return GetGame()->GameMode == APP_Game::GAMEMODE_GAME;
}

int ActiveItems()
{
    int items = 0;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        items += p->BActive;
    for (SIM_Situation* s : SIM_GetSituationsManager()->Situations)
        items += s->BActive;
    return items;
}

SIM_Mission* LargestMission()
{
    SIM_MissionManager* missions = SIM_GetMissions();
    SIM_Mission* largest = nullptr;
    // Starting at -1 lets a mission with no active items win, so the result is null just when the
    // list is empty. On a tie the earlier one stays: 12, 15, 15 picks the second.
    int most = -1;
    for (SIM_Mission* mission : missions->Missions)
    {
        // The count reads the shared managers, so each mission needs its own new game first.
        SIM_MissionSetup::SetMission(mission);
        SIM_GetGameplay()->MultithreadNewGame();
        if (const int items = ActiveItems(); items > most)
        {
            most = items;
            largest = mission;
        }
    }
    return largest;
}

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void TimeWindowFrames(benchmark::State& state)
{
    GEngine* engine = GEngine::GetEngine();
    GUI_WindowManager* windows = GUI_GetWindowManager();
    double worst = 0, withDriver = 0;
    std::vector<double> samples;
    for (auto _ : state)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        engine->BeginRender();
        // The wall clock spans the draw, EndRender, glFinish and the unlock; the thread clock
        // below covers input and drawing alone.
        const auto wall = std::chrono::steady_clock::now();
        const double start = ThreadSeconds();
        windows->ProcessInput();
        windows->Draw();
        const double seconds = ThreadSeconds() - start;
        engine->EndRender();
        // Waits until the driver has finished this frame's commands, so they count in its wall
        // time and do not spill into the next frame.
        glFinish();
        engine->UnlockRenderer();
        withDriver += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        worst = std::max(worst, seconds);
        samples.push_back(seconds);
        // The library uses this time as the benchmark's figure when it is registered with
        // UseManualTime.
        state.SetIterationTime(seconds);
    }
    state.counters["median_frame_ms"] = Median(samples) * 1e3;
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["with_driver_ms"] = withDriver / double(state.iterations()) * 1e3;
    state.counters["screen_width"] = engine->CurrentMode.Width;
}

double Median(std::vector<double> samples)
{
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // An even number of samples gives the upper of the middle two: 1, 2, 3, 4 returns 3. Sorting
    // works on a copy, so the caller's order stays.
    return samples[samples.size() / 2];
}

std::string Machine()
{
    std::string cpu = "unknown CPU";
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos)
        {
            // The offset of 2 skips the colon and the space after it.
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    std::string text = cpu + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores";
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__); // the context is current only under the lock
    if (SDL_GL_GetCurrentContext())
        if (const GLubyte* renderer = glGetString(GL_RENDERER))
            text += ", GL " + std::string(reinterpret_cast<const char*>(renderer));
    engine->UnlockRenderer();
    return text;
}
} // namespace qvbench
