// Cost of a frame of the voter-group details at 1920 x 1080 against 3 ms of main-thread CPU: the summary
// tab of the group with the longest list of influences, and the focus-group tab with its crowd revealed.
//
// Starts the real program in this process under an X server of that size
// (xvfb-run -s "-screen 0 1920x1080x24 +extension GLX"), from the build's resource folder
// (QV_RESOURCE_DIR or <build>/res), in a fresh user folder, and sets up a new game of the first
// mission on this thread (the worker's job body). Times are the main thread's CPU time; the
// frame with the driver's finish is a counter.
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_Transition.h"
#include "GUI_VoterDetails.h"
#include "GUI_WindowManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_game.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace
{
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

bool Start()
{
    static const bool started = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv_voters_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        const char* argv[] = {"quorvane3", "-silent"};
        if (APP_StartUp(2, argv) != 0) return false;
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        if (missions->Missions.empty()) return false;
        missions->SetCurrent(missions->Missions[0]);
        SIM_GetGameplay()->MultithreadNewGame();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        // The window's own work is timed: no screen copy for a transition.
        GUI_GetTransition()->BRunning = true;
        GUI_GetTransition()->BSuppressNew = true;
        return true;
    }();
    return started;
}

// The group whose summary lists the most influences.
SIM_VoterType* FullestGroup()
{
    SIM_VoterType* fullest = nullptr;
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        if (!fullest || group->Inputs.size() > fullest->Inputs.size()) fullest = group;
    return fullest;
}

void TimeFrames(benchmark::State& state)
{
    GEngine* engine = GEngine::GetEngine();
    GUI_WindowManager* windows = GUI_GetWindowManager();
    double worst = 0, withDriver = 0;
    for (auto _ : state)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        engine->BeginRender();
        const auto wall = std::chrono::steady_clock::now();
        const double start = ThreadSeconds();
        windows->ProcessInput();
        windows->Draw();
        const double seconds = ThreadSeconds() - start;
        engine->EndRender();
        glFinish();
        engine->UnlockRenderer();
        withDriver += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["with_driver_ms"] = withDriver / double(state.iterations()) * 1e3;
    state.counters["screen_width"] = engine->CurrentMode.Width;
}

void BM_VoterSummaryFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    SIM_VoterType* group = FullestGroup();
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_VoterDetails::Create(group);
    engine->UnlockRenderer();
    TimeFrames(state);
    state.counters["influences"] = static_cast<double>(group->Inputs.size());
    GUI_VoterDetails::Close(0);
}
BENCHMARK(BM_VoterSummaryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FocusGroupFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_VoterDetails::Create(SIM_GetVoterManager()->GetVoterTypeByName(kAllVotersGroup));
    GUI_VoterDetails::SetTab(1);
    engine->UnlockRenderer();
    TimeFrames(state);
    GUI_VoterDetails::Close(0);
}
BENCHMARK(BM_FocusGroupFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace
BENCHMARK_MAIN();
