// Cost of one drawn frame of the game screen on its fullest map: every policy and situation of
// our data active, every statistic, the 23 voter-group strips, with the icon of the most effect
// lines hovered, its lines faded in and every other icon faded out.
//
// Starts the real program in this process (its window under xvfb-run, Mesa's llvmpipe; run
// it on a 1920 x 1080 screen: xvfb-run -s "-screen 0 1920x1080x24 +extension GLX") from the
// build's resource folder, in a fresh user folder, and plays a new game of the first mission
// through the worker's job. The timed part is GUI_Game::Draw through glFinish, measured on the
// main thread's CPU clock; the process's CPU (the rasteriser's threads too) and the wall
// time of the same frames are counters. The layout frame, the first frame after the map is
// built, is timed on its own, and its positions are checked against a layout whose nearest-
// icon search walks every icon.
#include "APP_Input.h"
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GRandom.h"
#include "GUI_Game.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_LoadingScreen.h"
#include "GUI_NeuralEffect.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_game.h"
#include "QVBench.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
using qvbench::Median;
using qvbench::Seconds;

// The program started and a game of the first mission on screen; false without a display.
bool StartGame()
{
    static const bool started = qvbench::StartProgram("qv_game_bench") && qvbench::PlayNewGame();
    return started;
}

// Every policy and situation active, then the map built again: the fullest map our data has.
void FillMap()
{
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
        if (!policy->BActive)
        {
            policy->BActive = true;
            if (policy->PGroup) policy->PGroup->AddPolicy(policy);
        }
    for (SIM_Situation* situation : SIM_GetSituationsManager()->Situations)
        if (!situation->BActive) situation->LoadAsActive();
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    SIM_GetGameplay()->ReleaseGUI();
    SIM_GetGameplay()->RebuildGUI();
    GEngine::GetEngine()->UnlockRenderer();
}

// One frame of the game mode with the mouse held still where it is; the thread CPU seconds.
double DrawFrame(double* process = nullptr, double* wall = nullptr)
{
    GEngine* engine = GEngine::GetEngine();
    GetInput()->StillFrames = 1000;
    GetInput()->BMouseClaimed = false;
    engine->LockRenderer(__FILE__, __LINE__);
    engine->BeginRender();
    const double thread0 = Seconds(CLOCK_THREAD_CPUTIME_ID), process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID),
                 wall0 = Seconds(CLOCK_MONOTONIC);
    GUI_GetGame()->Draw();
    glFinish();
    const double thread = Seconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    if (process) *process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    if (wall) *wall = Seconds(CLOCK_MONOTONIC) - wall0;
    engine->EndRender();
    engine->UnlockRenderer();
    return thread;
}

GUI_IconBase* BusiestIcon()
{
    GUI_IconBase* best = nullptr;
    for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
        for (GUI_IconBase* icon : sector->Icons)
            if (!best || icon->PConnector->Lines.size() > best->PConnector->Lines.size()) best = icon;
    return best;
}

void BM_FullMapLayoutFrame(benchmark::State& state)
{
    if (!StartGame()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    std::vector<double> samples, thread;
    for (auto _ : state)
    {
        state.PauseTiming();
        FillMap();
        state.ResumeTiming();
        double wall = 0;
        thread.push_back(DrawFrame(nullptr, &wall));
        samples.push_back(wall);
        state.SetIterationTime(wall);
    }
    // The same map laid out again from the same draws, walking every icon for each nearest
    // distance instead of the grid: the positions must not differ by a bit.
    auto layOut = [](bool walkAll)
    {
        GRandom::PrecalcUIIndex = 0;
        GUI_GetIconManager()->BWalkAll = walkAll;
        FillMap();
        DrawFrame();
        GUI_GetIconManager()->BWalkAll = false;
        std::vector<std::pair<float, float>> centres;
        for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
            for (GUI_IconBase* icon : sector->Icons)
                centres.emplace_back(icon->Centre().x, icon->Centre().y);
        return centres;
    };
    const auto grid = layOut(false);
    state.counters["positions_identical"] = grid == layOut(true) ? 1 : 0;
    size_t icons = 0;
    for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
        icons += sector->Icons.size();
    qvbench::LabelMachine(state);
    state.counters["map_icons"] = static_cast<double>(icons);
    state.counters["median_layout_ms"] = Median(samples) * 1e3;
    state.counters["median_layout_thread_cpu_ms"] = Median(thread) * 1e3;
}
BENCHMARK(BM_FullMapLayoutFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullMapHoveredFrame(benchmark::State& state)
{
    if (!StartGame()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    FillMap();
    DrawFrame(); // the layout
    GUI_IconBase* icon = BusiestIcon();
    const V2 c = icon->Centre();
    GetInput()->MouseX = c.x;
    GetInput()->MouseY = c.y;
    // Lines fully in and the other icons gone: a second and a half of real frames.
    const double until = Seconds(CLOCK_MONOTONIC) + 1.5;
    while (Seconds(CLOCK_MONOTONIC) < until)
        DrawFrame();
    std::vector<double> thread, process, wall;
    for (auto _ : state)
    {
        double p = 0, w = 0;
        const double t = DrawFrame(&p, &w);
        thread.push_back(t);
        process.push_back(p);
        wall.push_back(w);
        state.SetIterationTime(t);
    }
    qvbench::LabelMachine(state);
    state.counters["lines_hovered"] = static_cast<double>(icon->PConnector->Lines.size());
    state.counters["arrows"] = GUI_NeuralEffect::ArrowsQueued;
    state.counters["fade_alpha"] = GUI_GetIconManager()->FadeAlpha;
    state.counters["median_thread_cpu_ms"] = Median(thread) * 1e3;
    state.counters["median_process_cpu_ms"] = Median(process) * 1e3;
    state.counters["median_wall_ms"] = Median(wall) * 1e3;
}
BENCHMARK(BM_FullMapHoveredFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
} // namespace
BENCHMARK_MAIN();
