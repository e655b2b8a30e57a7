// Cost of each drawn frame of the election count at 1920 x 1080: the screen over the flag while
// the count casts its votes, and the frame that finishes it (every voter group's figures, the
// tabs, the crowd and the fireworks), against a budget of 2 ms of main-thread CPU per frame.
//
// Starts the real program in this process (its window under an X server of 1920 x 1080, e.g.
// xvfb-run -s "-screen 0 1920x1080x24 +extension GLX", Mesa's llvmpipe) from the build's
// resource folder (QV_RESOURCE_DIR or <build>/res), in a fresh user folder, sets up a game of
// the first mission, then counts one election per iteration, 16 ms of a hand-moved clock a
// frame. Only the screen's Draw is timed; the driver's finish comes after it, untimed.
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_ElectionResults.h"
#include "GUI_Flag.h"
#include "QVTestClock.h"
#include "SIM_ElectionResults.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "app_game.h"
#include "QVBench.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr int kFrameMs = 16;
constexpr double kBudgetMs = 2.0;

bool Start()
{
    static const bool started = []
    {
        if (!qvbench::StartProgram("qv_election_bench")) return false;
        GTimer::SetClock(&qvtest::kTestClock);
        // A new game as the mission screen starts it, run here instead of on the worker.
        SIM_Mission* mission = SIM_MissionSetup::FirstInBrowser();
        if (!mission) return false;
        SIM_MissionSetup::SetMission(mission);
        SIM_GetGameplay()->MultithreadNewGame();
        GUI_GetFlag()->SetFlag(mission->flag);
        return true;
    }();
    return started;
}

// One frame of the screen: its Draw timed, in milliseconds.
double DrawFrame(GUI_ElectionResults* screen)
{
    GEngine* engine = GEngine::GetEngine();
    qvtest::ClockMs += kFrameMs;
    engine->LockRenderer(__FILE__, __LINE__);
    engine->BeginRender();
    const auto start = std::chrono::steady_clock::now();
    screen->Draw();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine->EndRender();
    glFinish();
    engine->Flip();
    engine->UnlockRenderer();
    return ms;
}

void BM_ElectionCountFrames(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    double worst = 0, worstFinish = 0, total = 0;
    long frames = 0, overBudget = 0;
    for (auto _ : state)
    {
        GUI_ElectionResults::Create();
        GUI_ElectionResults* screen = GUI_ElectionResults::PTheWindow;
        DrawFrame(screen); // textures load on the first frame, before the count
        GUI_ElectionResults::StartCount(0);
        double countMs = 0;
        for (int i = 0; i < 2000 && !screen->PCountTab->BVisible; ++i)
        {
            const bool finishing = SIM_GetElectionResults()->CountState == SIM_ElectionResults::COUNT_DONE;
            const double ms = DrawFrame(screen);
            countMs += ms;
            worst = std::max(worst, ms);
            if (finishing) worstFinish = std::max(worstFinish, ms);
            if (ms > kBudgetMs) ++overBudget;
            ++frames;
        }
        total += countMs;
        state.SetIterationTime(countMs / 1e3);
        GUI_ElectionResults::Close(0);
    }
    state.counters["frames_per_count"] = double(frames) / double(state.iterations());
    state.counters["mean_frame_ms"] = total / double(frames);
    state.counters["worst_frame_ms"] = worst;
    state.counters["finish_frame_ms"] = worstFinish;
    state.counters["frames_over_2ms"] = double(overBudget);
    state.counters["screen_width"] = GEngine::GetEngine()->CurrentMode.Width;
}
BENCHMARK(BM_ElectionCountFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
