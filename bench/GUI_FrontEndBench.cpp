// Cost of one drawn frame of the front end: the main menu, and the mission browser with 60
// missions in its strip, against the 16 ms frame pacing.
//
// Starts the real program in this process (its window under xvfb-run, Mesa's llvmpipe) from
// the build's resource folder (QV_RESOURCE_DIR or <build>/res), in a fresh user folder, then
// times each screen's input step and drawing; the frame with the driver's finish is a counter.
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_ChooseMission.h"
#include "GUI_MainMenu.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "app_game.h"
#include "QVBench.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr int kMissions = 60;

bool Start()
{
    return qvbench::StartProgram("qv_frontend_bench");
}

template <typename Mode> void TimeFrames(benchmark::State& state, Mode* mode)
{
    GEngine* engine = GEngine::GetEngine();
    double worst = 0, withDriver = 0;
    for (auto _ : state)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        engine->BeginRender();
        const auto start = std::chrono::steady_clock::now();
        mode->ProcessInput();
        mode->Draw();
        const auto drawn = std::chrono::steady_clock::now();
        engine->EndRender();
        glFinish();
        engine->UnlockRenderer();
        const double seconds = std::chrono::duration<double>(drawn - start).count();
        withDriver += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    // The screen's own work is the timed part; the software rasteriser's share follows.
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["with_driver_ms"] = withDriver / double(state.iterations()) * 1e3;
}

void BM_MainMenuFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    TimeFrames(state, GUI_GetMainMenu());
}
BENCHMARK(BM_MainMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MissionBrowserFrame60(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    SIM_MissionManager* missions = SIM_GetMissions();
    if (missions->Missions.empty()) missions->LoadMissions();
    SIM_Mission* model = missions->Missions.front();
    while (static_cast<int>(missions->Missions.size()) < kMissions)
    {
        auto* copy = new SIM_Mission();
        copy->name = model->name + std::to_string(missions->Missions.size());
        copy->guiname = model->guiname;
        copy->description = model->description;
        copy->details_image = model->details_image;
        copy->stats = model->stats;
        copy->GUID = static_cast<int>(missions->Missions.size()) + 1;
        missions->Missions.push_back(copy);
    }
    GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
    TimeFrames(state, GUI_GetChooseMission());
}
BENCHMARK(BM_MissionBrowserFrame60)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace
BENCHMARK_MAIN();
