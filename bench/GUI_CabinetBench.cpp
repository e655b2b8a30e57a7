// Cost of the minister portraits: pre-composing a new game's pool (the loading screen's wait) and one
// drawn frame of the cabinet screen with its ten portraits (main-thread CPU).
//
// Starts the real program in this process (its window under xvfb-run, Mesa's llvmpipe) from
// the build's resource folder, runs a new game's job on this thread, then times
// PreCacheMinisters over a pool whose composites were dropped, and the cabinet's frames.
// Goals: the pool within 100 ms; a cabinet frame within 2 ms, the driver's finish excluded.
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_Cabinet.h"
#include "GUI_MinisterPortrait.h"
#include "SIM_Gameplay.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_PortraitManager.h"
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
bool Start()
{
    static const bool started = []
    {
        if (!qvbench::StartProgram("qv_cabinet_bench")) return false;
        SIM_MissionManager* missions = SIM_GetMissions();
        missions->SetCurrent(missions->Missions.front());
        // The new game's job on this thread; it ends by pre-composing the pool.
        SIM_GetGameplay()->MultithreadNewGame();
        SIM_Gameplay::StaticPrepareNewGameGUI();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        return true;
    }();
    return started;
}

void BM_PreCachePool(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    for (auto _ : state)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        SIM_GetMinisters()->RestorePortraits(); // as after a device rebuild: nothing composed
        engine->UnlockRenderer();
        const int before = GUI_MinisterPortrait::Compositions;
        const auto start = std::chrono::steady_clock::now();
        SIM_GetPortraitManager()->PreCacheMinisters();
        engine->LockRenderer(__FILE__, __LINE__);
        glFinish();
        engine->UnlockRenderer();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["composed"] = GUI_MinisterPortrait::Compositions - before;
    }
}
BENCHMARK(BM_PreCachePool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CabinetFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_Cabinet::Create();
    engine->UnlockRenderer();
    double worst = 0;
    for (auto _ : state)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        engine->BeginRender();
        const auto start = std::chrono::steady_clock::now();
        GUI_Cabinet::PTheWindow->ProcessInput();
        GUI_Cabinet::PTheWindow->Draw();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine->EndRender();
        glFinish();
        engine->UnlockRenderer();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
}
BENCHMARK(BM_CabinetFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace

BENCHMARK_MAIN();
