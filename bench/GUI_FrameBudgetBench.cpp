// The game's frame budget on the largest mission of our data at 1920 x 1080: a whole frame of the
// game screen with the map's hover lines shown (the icon with the most lines under the pointer)
// against 4 ms of main-thread CPU; the same with the largest window of each kind open over it
// (policy details, finance, polls, cabinet, election results) against 8 ms; and the turn from the
// Next Turn click to the report shown, autosave included, against 300 ms of wall time.
//
// Starts the real program in this process under an X server of that size (xvfb-run -a -s
// "-screen 0 1920x1080x24 +extension GLX", Mesa's llvmpipe) from the build's resource folder
// (QV_RESOURCE_DIR or <build>/res), in a fresh user folder, with every tutorial message marked
// seen, and plays a new game of the mission with the most active items through the worker's job
// and the loading screen. A frame is one pass of the program's loop that draws (APP_Game::GameProc:
// input, drawing, the driver's present); its main-thread CPU time is the figure, the present
// alone ("present_ms", timed on its own afterwards) and the frame's wall time are counters. Each
// figure is labelled with the machine it ran on. Start-up to the first frame is qv_startup_bench.
#include "APP_Input.h"
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_Cabinet.h"
#include "GUI_ElectionResults.h"
#include "GUI_Finance.h"
#include "GUI_IconBase.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_LoadingScreen.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyEffects.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_Polls.h"
#include "GUI_WindowManager.h"
#include "QVBench.h"
#include "SIM_Gameplay.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "app_game.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using qvbench::Median;
using qvbench::Seconds;
using qvbench::ThreadSeconds;

constexpr double kScreenBudgetMs = 4;
constexpr double kWindowBudgetMs = 8;
constexpr double kTurnBudgetMs = 300;
constexpr int kSettleFrames = 120; // two seconds: lines faded in, transitions over, textures loaded
constexpr int kFrames = 300;

GUI_IconBase* BusiestIcon()
{
    GUI_IconBase* best = nullptr;
    if (!GUI_PolicyGroupManager::PTheWindow) return nullptr;
    for (GUI_PolicyGroup* sector : GUI_PolicyGroupManager::PTheWindow->Groups)
        for (GUI_IconBase* icon : sector->Icons)
            if (!best || icon->PConnector->Lines.size() > best->PConnector->Lines.size()) best = icon;
    return best;
}

// One pass of the loop that draws a frame (events before it are handled in the same pass);
// its main-thread CPU seconds, and its wall seconds in `wall`.
double Frame(double* wall = nullptr)
{
    const long before = GetGame()->FramesDrawn;
    const double thread0 = ThreadSeconds(), wall0 = Seconds(CLOCK_MONOTONIC);
    for (int i = 0; i < 1000 && GetGame()->FramesDrawn == before; ++i)
        APP_LoopPass();
    if (wall) *wall = Seconds(CLOCK_MONOTONIC) - wall0;
    return ThreadSeconds() - thread0;
}

void Frames(int n)
{
    for (int i = 0; i < n; ++i)
        Frame();
}

// The pointer on the icon with the most effect lines, held there: its line count.
size_t HoverBusiestIcon()
{
    GUI_IconBase* icon = BusiestIcon();
    if (!icon) return 0;
    const V2 c = icon->Centre();
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), static_cast<int>(c.x), static_cast<int>(c.y));
    Frames(kSettleFrames);
    return icon->PConnector->Lines.size();
}

// The program on the game screen of the largest mission, the briefing put away.
bool Start()
{
    static const bool started = []
    {
        if (!qvbench::StartProgram("qv_frame_budget_bench")) return false;
        if (!qvbench::PlayNewGame(qvbench::LargestMission())) return false;
        Frames(kSettleFrames);
        return true;
    }();
    return started;
}

// The driver's present alone: main-thread CPU seconds of a swap of the frame's buffer.
double PresentSeconds()
{
    GEngine* engine = GEngine::GetEngine();
    std::vector<double> samples;
    for (int i = 0; i < 30; ++i)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        const double start = ThreadSeconds();
        engine->Flip();
        samples.push_back(ThreadSeconds() - start);
        engine->UnlockRenderer();
    }
    return Median(samples);
}

// Times `kFrames` frames of whatever is open, hover lines shown beneath.
void TimeFrames(benchmark::State& state, double budgetMs)
{
    const size_t lines = HoverBusiestIcon();
    std::vector<double> thread, wall;
    for (auto _ : state)
    {
        double w = 0;
        const double t = Frame(&w);
        thread.push_back(t);
        wall.push_back(w);
        state.SetIterationTime(t);
    }
    const double present = PresentSeconds();
    qvbench::LabelMachine(state);
    const double median = Median(thread) * 1e3;
    state.counters["median_frame_ms"] = median;
    state.counters["worst_frame_ms"] = *std::max_element(thread.begin(), thread.end()) * 1e3;
    state.counters["present_ms"] = present * 1e3;
    state.counters["median_wall_ms"] = Median(wall) * 1e3;
    state.counters["budget_ms"] = budgetMs;
    state.counters["within_budget"] = median <= budgetMs ? 1 : 0;
    state.counters["lines_hovered"] = static_cast<double>(lines);
    state.counters["screen_width"] = GEngine::GetEngine()->CurrentMode.Width;
}

// Every window the manager lists.
std::vector<GUI_WindowBase*> OpenWindows()
{
    const GUI_WindowManager* manager = GUI_GetWindowManager();
    std::vector<GUI_WindowBase*> all = manager->Windows;
    all.insert(all.end(), manager->ModalWindows.begin(), manager->ModalWindows.end());
    all.insert(all.end(), manager->FullScreenWindows.begin(), manager->FullScreenWindows.end());
    return all;
}

// Deletes the windows opened since `before` was taken (at the next frame's input step).
void CloseWindowsSince(const std::vector<GUI_WindowBase*>& before)
{
    for (GUI_WindowBase* window : OpenWindows())
        if (std::find(before.begin(), before.end(), window) == before.end())
            GUI_GetWindowManager()->KillWindow(window);
    Frame();
}

// A window opened over the hovered map by `open`, timed, then put away by `close`.
void TimeWindow(benchmark::State& state, const std::function<void()>& open,
                const std::function<void()>& close)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    const std::vector<GUI_WindowBase*> before = OpenWindows();
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    open();
    GEngine::GetEngine()->UnlockRenderer();
    int opened = 0;
    for (GUI_WindowBase* window : OpenWindows())
        opened += std::find(before.begin(), before.end(), window) == before.end();
    state.counters["windows_opened"] = opened;
    TimeFrames(state, kWindowBudgetMs);
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    if (close) close();
    GEngine::GetEngine()->UnlockRenderer();
    CloseWindowsSince(before);
    Frames(kSettleFrames);
}

void BM_GameScreenHovered(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    TimeFrames(state, kScreenBudgetMs);
    state.counters["fade_alpha"] = GUI_GetIconManager()->FadeAlpha;
}
BENCHMARK(BM_GameScreenHovered)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

int VisibleEffects(SIM_Policy* policy)
{
    int n = 0;
    for (SIM_NeuralEffect* effect : policy->Outputs)
        n += GUI_PolicyEffects::EffectVisible(effect);
    return n;
}

void BM_PolicyDetailsOverMap(benchmark::State& state)
{
    TimeWindow(
        state,
        []
        {
            SIM_Policy* busiest = nullptr;
            for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
                if (policy->BActive && (!busiest || VisibleEffects(policy) > VisibleEffects(busiest)))
                    busiest = policy;
            if (busiest) GUI_PolicyDetails::Create(busiest, false);
        },
        [] { GUI_PolicyDetails::Close(0); });
}
BENCHMARK(BM_PolicyDetailsOverMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// The expenses tab, the window's first and fullest.
void BM_FinanceOverMap(benchmark::State& state)
{
    TimeWindow(
        state, [] { GUI_Finance::Create(); }, [] { GUI_Finance::Close(0); });
}
BENCHMARK(BM_FinanceOverMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// Opened as the control panel's button does; "windows_opened" tells whether a window came.
void BM_PollsOverMap(benchmark::State& state)
{
    TimeWindow(
        state, [] { GUI_Polls::Create(); }, nullptr);
}
BENCHMARK(BM_PollsOverMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_CabinetOverMap(benchmark::State& state)
{
    TimeWindow(
        state, [] { GUI_Cabinet::Create(); }, [] { GUI_Cabinet::Close(0); });
}
BENCHMARK(BM_CabinetOverMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);

// The turn: from the Next Turn click (SIM_Gameplay::NextTurn, what the button calls when no
// dilemma or vacant post comes first) through the job with its autosave and the loading screen,
// clicked the moment it is ready, to the first frame that shows the report.
void BM_NextTurnToReport(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    std::vector<double> total, job;
    int autosaves = 0;
    for (auto _ : state)
    {
        const auto clicked = std::filesystem::file_time_type::clock::now();
        const double start = Seconds(CLOCK_MONOTONIC);
        SIM_GetGameplay()->NextTurn();
        GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
        for (int i = 0; i < 100000 && !loading->BReady.load(); ++i)
            APP_LoopPass();
        const double ready = Seconds(CLOCK_MONOTONIC);
        loading->CheckClick();
        for (int i = 0; i < 1000 && !GUI_NextTurn::PTheWindow; ++i)
            Frame();
        Frame(); // the report drawn
        const double seconds = Seconds(CLOCK_MONOTONIC) - start;
        total.push_back(seconds);
        job.push_back(ready - start);
        state.SetIterationTime(seconds);
        if (!GUI_NextTurn::PTheWindow) return state.SkipWithError("no report after the turn");
        for (const auto& entry : std::filesystem::directory_iterator(GetGame()->SaveGameFolder))
            autosaves += entry.last_write_time() >= clicked;
        // The turn built the map's windows anew; only the report is put away.
        GUI_NextTurn::Close();
        Frames(10);
    }
    // The same work on this thread, where its CPU time can be read: the job's body (the
    // simulation's turn, the autosave and the game loaded back from it) and the report's set-up.
    // On a loaded machine the wall time above is mostly waiting for a core.
    std::vector<double> jobCpu, guiCpu;
    for (int i = 0; i < 3; ++i)
    {
        const double start = ThreadSeconds();
        SIM_GetGameplay()->MultithreadNextTurn();
        const double built = ThreadSeconds();
        GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
        SIM_Gameplay::StaticPrepareNextTurnGUI();
        GEngine::GetEngine()->UnlockRenderer();
        jobCpu.push_back(built - start);
        guiCpu.push_back(ThreadSeconds() - built);
        GUI_NextTurn::Close();
        Frames(10);
    }
    qvbench::LabelMachine(state);
    state.counters["job_thread_cpu_ms"] = Median(jobCpu) * 1e3;
    state.counters["report_setup_cpu_ms"] = Median(guiCpu) * 1e3;
    state.counters["median_ms"] = Median(total) * 1e3;
    state.counters["worst_ms"] = *std::max_element(total.begin(), total.end()) * 1e3;
    state.counters["median_job_ms"] = Median(job) * 1e3;
    state.counters["saves_written"] = autosaves;
    state.counters["budget_ms"] = kTurnBudgetMs;
    state.counters["within_budget"] = Median(total) * 1e3 <= kTurnBudgetMs ? 1 : 0;
}
BENCHMARK(BM_NextTurnToReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The results after the count, on the tab of results by voter type; last, as it ends the term.
void BM_ElectionResultsOverMap(benchmark::State& state)
{
    TimeWindow(
        state,
        []
        {
            GUI_ElectionResults::Create();
            GUI_ElectionResults::StartCount(0);
            GEngine::GetEngine()->UnlockRenderer();
            GUI_ElectionResults* screen = GUI_ElectionResults::PTheWindow;
            for (int i = 0; i < 6000 && screen && !screen->PCountTab->BVisible; ++i)
                Frame();
            GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
            if (screen) screen->SetTab(GUI_ElectionResults::TAB_BREAKDOWN);
        },
        [] { GUI_ElectionResults::Close(0); });
}
BENCHMARK(BM_ElectionResultsOverMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kFrames);
} // namespace
BENCHMARK_MAIN();
