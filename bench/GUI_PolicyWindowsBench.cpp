// Cost of the policy windows' busiest frames: the details of our policy with the most listed effects
// with its knob dragged back and forth, and a tab switch of the new-policies window (the list rebuilt
// from the simulation and the next frame drawn).
//
// Starts the real program in this process (its window under xvfb-run, Mesa's llvmpipe; run it on a
// 1920 x 1080 screen: xvfb-run -s "-screen 0 1920x1080x24 +extension GLX") from the build's resource
// folder, in a fresh user folder, and plays a new game of the first mission through the worker's job.
// The timed part runs through glFinish and is measured on the main thread's CPU clock. Budgets: a
// dragged details frame within 2 ms, a tab switch within one 16 ms frame.
#include "APP_Input.h"
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_LoadingScreen.h"
#include "GUI_NewPolicies.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicySlider.h"
#include "GUI_WindowManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyChange.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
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
#include <vector>

namespace
{
using qvbench::Median;
using qvbench::ThreadSeconds;

bool StartGame()
{
    static const bool started = qvbench::StartProgram("qv_policy_bench") && qvbench::PlayNewGame();
    return started;
}

// One frame of the windows on top, with the mouse where it is; the thread CPU seconds.
double DrawFrame()
{
    GEngine* engine = GEngine::GetEngine();
    GetInput()->BMouseClaimed = false;
    engine->LockRenderer(__FILE__, __LINE__);
    engine->BeginRender();
    const double start = ThreadSeconds();
    GUI_GetWindowManager()->Draw();
    glFinish();
    const double spent = ThreadSeconds() - start;
    engine->EndRender();
    engine->UnlockRenderer();
    return spent;
}

int VisibleEffects(SIM_Policy* policy)
{
    int n = 0;
    for (SIM_NeuralEffect* effect : policy->Outputs)
        n += GUI_PolicyEffects::EffectVisible(effect);
    return n;
}

void BM_PolicyDetailsDraggedFrame(benchmark::State& state)
{
    if (!StartGame()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    SIM_Policy* busiest = nullptr;
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
        if (policy->IsAllowed() && (!busiest || VisibleEffects(policy) > VisibleEffects(busiest)))
            busiest = policy;
    if (!busiest) return state.SkipWithError("no policy");
    if (!busiest->BActive) SIM_PolicyChange::Introduce(busiest, 0.5f);
    GUI_PolicyDetails::Create(busiest, false);
    GUI_PolicyDetails* window = GUI_PolicyDetails::Current();
    GUI_PolicySlider* slider = window->PSlider;
    // Held on the knob: the press, then a drag that sweeps the track.
    GetInput()->MouseX = slider->Knob.GetCenterX();
    GetInput()->MouseY = slider->Knob.GetCenterY();
    GetInput()->BLeftDown = false;
    DrawFrame();
    GetInput()->BLeftDown = true;
    DrawFrame();
    std::vector<double> samples;
    int frame = 0;
    for (auto _ : state)
    {
        const float along = static_cast<float>(frame++ % 40) / 39.0f;
        GetInput()->MouseX =
            slider->TrackRect.left + (slider->TrackRect.right - slider->TrackRect.left) * along;
        const double t = DrawFrame();
        samples.push_back(t);
        state.SetIterationTime(t);
    }
    GetInput()->BLeftDown = false;
    DrawFrame();
    state.counters["was_dragging"] = 1;
    state.counters["effects"] = static_cast<double>(window->PEffects->ScrollItems.size());
    state.counters["median_thread_cpu_ms"] = Median(samples) * 1e3;
    state.counters["budget_ms"] = 2;
    window->Revert();
    GUI_PolicyDetails::Close(0);
}
BENCHMARK(BM_PolicyDetailsDraggedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_NewPoliciesTabSwitch(benchmark::State& state)
{
    if (!StartGame()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GUI_NewPolicies::Create();
    DrawFrame();
    const std::list<SIM_PolicyGroup*>& groups = SIM_GetPolicyGroupManager()->Groups;
    std::vector<SIM_PolicyGroup*> order(groups.begin(), groups.end());
    std::vector<double> samples;
    size_t next = 0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        GUI_NewPolicies::SetCurrentGroup(order[next++ % order.size()]);
        const double t = ThreadSeconds() - start + DrawFrame();
        samples.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters["median_thread_cpu_ms"] = Median(samples) * 1e3;
    state.counters["budget_ms"] = 16;
    GUI_NewPolicies::Close(0);
}
BENCHMARK(BM_NewPoliciesTabSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
} // namespace
BENCHMARK_MAIN();
