// Cost of opening the polls window on the largest mission of our data against 50 ms of
// main-thread CPU: all five tabs built, every active policy's popularity worked out afresh for
// its tile (as in the first opening of a turn), the voter groups' rows and markers and the
// change tiles.
//
// Starts the real program in this process under an X server
// (xvfb-run -s "-screen 0 1920x1080x24 +extension GLX"), from the build's resource folder
// (QV_RESOURCE_DIR or <build>/res), in a fresh user folder; sets up a new game of the mission
// with the most policies and situations in force on this thread (the worker's job body).
// Times are the main thread's CPU time.
#include "GEngine.h"
#include "GUI_Polls.h"
#include "GUI_PollsPolicies.h"
#include "GUI_Transition.h"
#include "SIM_Gameplay.h"
#include "QVBench.h"
#include "SIM_MissionSetup.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "app_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
using qvbench::ThreadSeconds;

bool Start()
{
    return qvbench::StartOnLargestMission("qv_polls_bench");
}

void BM_OpenPolls(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_Polls::Create(); // the textures load once
    double worst = 0;
    for (auto _ : state)
    {
        for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
            p->BPopularityCached = false; // as after a turn
        const double start = ThreadSeconds();
        GUI_Polls::Create();
        const double seconds = ThreadSeconds() - start;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    qvbench::LabelMachine(state);
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["policy_tiles"] = static_cast<double>(GUI_Polls::PTheWindow->PPolicies->Tiles.size());
    GUI_Polls::Close(0);
    engine->UnlockRenderer();
}
BENCHMARK(BM_OpenPolls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace
BENCHMARK_MAIN();
