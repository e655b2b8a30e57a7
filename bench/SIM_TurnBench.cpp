// Speed of a new game, a turn, the neural core, the voter pass and saving and loading, on the game's own
// data.
//
// Runs in a temporary user folder with the build's resource folder (QV_RESOURCE_DIR or
// <build>/res), on the default mission set up as the customise screen does. The jobs' bodies
// run on the benchmark's thread: the same work as on the worker, timed on one core.
// Every figure carries the sizes of the network it ran on.
#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "QVAllocationCounter.h"
#include "QVBench.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionSetup.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "app_game.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr int kTurnsBeforeRestart = 40; // a fresh game now and then keeps every figure on an early game
std::atomic<int> ErrorBoxes{0};

// The headless start-up the game does before a new game, once per run.
bool SetUp()
{
    static const bool ready = []
    {
        PlatformUtils::SetMessageBoxHook(
            [](const PlatformUtils::MessageBoxRequest& box)
            {
                ErrorBoxes.fetch_add(1);
                std::fprintf(stderr, "error report [%s]: %s\n", box.Title.c_str(), box.Text.c_str());
                return box.Button2 == "Dismiss" ? 1 : 0;
            });
        return qvbench::StartHeadless("qv_bench");
    }();
    return ready;
}

void SetAutosave(bool on)
{
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", on ? 1.0f : 0.0f);
}

void NewGame()
{
    SIM_GetGameplay()->MultithreadNewGame();
}

void ReportSizes(benchmark::State& state)
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    state.counters["neurons"] = static_cast<double>(simulation->AllNeurons.size());
    state.counters["effects"] = static_cast<double>(simulation->AllEffects.size());
    state.counters["voters"] = static_cast<double>(SIM_GetVoterManager()->Voters.size());
    state.counters["error_boxes"] = ErrorBoxes.load();
}

bool Ready(benchmark::State& state)
{
    if (SetUp()) return true;
    state.SkipWithError("no game data: set QV_RESOURCE_DIR to the folder holding data/");
    return false;
}

// A new game: every table read again, the network built and warmed up. The once-per-run
// caches (sliders, tuning constants, strings, missions) are warm after the first.
void BM_NewGame(benchmark::State& state)
{
    if (!Ready(state)) return;
    NewGame();
    for (auto _ : state)
        NewGame();
    ReportSizes(state);
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

// The "Next Turn" job; with autosave on it also writes "autosave" and reads it back.
void RunTurns(benchmark::State& state, bool autosave)
{
    if (!Ready(state)) return;
    SetAutosave(autosave);
    NewGame();
    for (auto _ : state)
    {
        if (SIM_GetGameplay()->CurrentTurn >= kTurnsBeforeRestart)
        {
            state.PauseTiming();
            NewGame();
            state.ResumeTiming();
        }
        SIM_GetGameplay()->MultithreadNextTurn();
    }
    ReportSizes(state);
    SetAutosave(true);
}

void BM_NextTurn(benchmark::State& state)
{
    RunTurns(state, false);
}
BENCHMARK(BM_NextTurn)->Unit(benchmark::kMillisecond);

void BM_NextTurnWithAutosave(benchmark::State& state)
{
    RunTurns(state, true);
}
BENCHMARK(BM_NextTurnWithAutosave)->Unit(benchmark::kMillisecond);

// One pass of the neural core: every core neuron recalculated and recorded, every core effect
// moved on, as each warm-up pass of a new game does.
void BM_CorePass(benchmark::State& state)
{
    if (!Ready(state)) return;
    NewGame();
    SIM_Simulation* simulation = SIM_GetSimulation();
    for (auto _ : state)
    {
        for (SIM_Neuron* neuron : simulation->CoreNeurons)
        {
            neuron->CalculateValue();
            neuron->UpdateHistory();
        }
        for (SIM_NeuralEffect* effect : simulation->CoreEffects)
            effect->NextTurn();
    }
    state.counters["core_neurons"] = static_cast<double>(simulation->CoreNeurons.size());
    state.counters["core_effects"] = static_cast<double>(simulation->CoreEffects.size());
    ReportSizes(state);
}
BENCHMARK(BM_CorePass)->Unit(benchmark::kMicrosecond);

// The voter pass of a turn, with the heap allocations it makes (the goal is none).
void BM_VoterPass(benchmark::State& state)
{
    if (!Ready(state)) return;
    NewGame();
    SIM_VoterManager* voters = SIM_GetVoterManager();
    const long before = qvtest::AllocationCount();
    for (auto _ : state)
        voters->NextTurn();
    state.counters["allocations_per_pass"] =
        static_cast<double>(qvtest::AllocationCount() - before) / static_cast<double>(state.iterations());
    ReportSizes(state);
}
BENCHMARK(BM_VoterPass)->Unit(benchmark::kMillisecond);

// Saving the game, and reading it back as the autosave's reload does.
void BM_SaveAndLoad(benchmark::State& state)
{
    if (!Ready(state)) return;
    SetAutosave(false);
    NewGame();
    SIM_GetGameplay()->MultithreadNextTurn();
    for (auto _ : state)
    {
        SIM_GetSaveGame()->AutoSave();
        SIM_GetLoadGame()->AutoLoad();
    }
    ReportSizes(state);
    SetAutosave(true);
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
