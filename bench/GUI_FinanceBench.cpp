// Cost of the finance window on the largest mission of our data: opening it (all three tabs
// built and filled) against 10 ms of main-thread CPU, and one frame of its spending tab at
// 1920 x 1080 against 2 ms.
//
// Starts the real program in this process under an X server of that size
// (xvfb-run -s "-screen 0 1920x1080x24 +extension GLX"), from the build's resource folder
// (QV_RESOURCE_DIR or <build>/res), in a fresh user folder; sets up a new game of the mission
// with the most spending items on this thread (the worker's job body).
// Times are the main thread's CPU time; the frame with the driver's finish is a counter.
#include "GEngine.h"
#include "GUI_ExpensesTab.h"
#include "GUI_Finance.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "QVBench.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionSetup.h"
#include "app_game.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
using qvbench::ThreadSeconds;

bool Start()
{
    return qvbench::StartOnLargestMission("qv_finance_bench");
}

void BM_OpenFinanceWindow(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_Finance::Create(); // the textures load once
    double worst = 0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        GUI_Finance::Create();
        const double seconds = ThreadSeconds() - start;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    qvbench::LabelMachine(state);
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["spending_keys"] = static_cast<double>(GUI_Finance::PTheWindow->PExpenses->Keys.size());
    GUI_Finance::Close(0);
    engine->UnlockRenderer();
}
BENCHMARK(BM_OpenFinanceWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SpendingTabFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_Finance::Create();
    engine->UnlockRenderer();
    qvbench::TimeWindowFrames(state);
    qvbench::LabelMachine(state);
    GUI_Finance::Close(0);
}
BENCHMARK(BM_SpendingTabFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace
BENCHMARK_MAIN();
