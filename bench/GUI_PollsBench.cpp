// Cost of opening the polls window on the largest mission of our data against 50 ms of
// main-thread CPU: all five tabs built, every active policy's popularity worked out afresh for
// its tile (as in the first opening of a turn), the voter groups' rows and markers and the
// change tiles.
//
// Starts the real program in this process under an X server
// (xvfb-run -s "-screen 0 1920x1080x24 +extension GLX"), from the build's resource folder
// (QV_RESOURCE_DIR or <build>/res), in a fresh user folder; sets up a new game of each mission
// on this thread (the worker's job body) and keeps the one with the most policies in force.
// Times are the main thread's CPU time.
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_Polls.h"
#include "GUI_PollsPolicies.h"
#include "GUI_Transition.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "app_game.h"

#include <benchmark/benchmark.h>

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

int ActivePolicies()
{
    int n = 0;
    for (SIM_Policy* p : SIM_GetPolicyManager()->Policies)
        n += p->BActive;
    return n;
}

// The program started and a new game of the mission with the most policies in force set up.
bool Start()
{
    static const bool started = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv_polls_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        const char* argv[] = {"quorvane3", "-silent"};
        if (APP_StartUp(2, argv) != 0) return false;
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        if (missions->Missions.empty()) return false;
        SIM_Mission* largest = nullptr;
        int most = -1;
        for (SIM_Mission* mission : missions->Missions)
        {
            missions->SetCurrent(mission);
            SIM_GetGameplay()->MultithreadNewGame();
            if (const int n = ActivePolicies(); n > most)
            {
                most = n;
                largest = mission;
            }
        }
        missions->SetCurrent(largest);
        SIM_GetGameplay()->MultithreadNewGame();
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
        // The window's own work is timed: no screen copy for a transition.
        GUI_GetTransition()->BRunning = true;
        GUI_GetTransition()->BSuppressNew = true;
        return true;
    }();
    return started;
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
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["policy_tiles"] = static_cast<double>(GUI_Polls::PTheWindow->PPolicies->Tiles.size());
    GUI_Polls::Close(0);
    engine->UnlockRenderer();
}
BENCHMARK(BM_OpenPolls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace
BENCHMARK_MAIN();
