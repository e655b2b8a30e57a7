// Cost of one drawn frame of the compass window with 50 won elections and of the achievements
// screen with 200 tiles, against the 16 ms frame pacing; the achievements screen also while it
// scrolls a row every frame, which lays its tiles out again.
//
// Starts the real program in this process (its window under xvfb-run, Mesa's llvmpipe) from
// the build's resource folder (QV_RESOURCE_DIR or <build>/res), in a fresh user folder, then
// times each screen's input step and drawing; the frame with the driver's finish is a counter.
#include "APP_Input.h"
#include "APP_MainLoop.h"
#include "GEngine.h"
#include "GUI_Achievements.h"
#include "GUI_Compass.h"
#include "GUI_CompassDialog.h"
#include "GUI_CompassEntry.h"
#include "GUI_MainMenu.h"
#include "GUI_ScrollingWindow.h"
#include "SIM_Achievements.h"
#include "SIM_CompassManager.h"
#include "app_game.h"
#include "QVBench.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int kMarkers = 50; // the history keeps at most 50 wins
constexpr int kTiles = 200;
constexpr int kWarmUpFrames = 60; // a second of frames: pictures loaded, transition over

bool Start()
{
    return qvbench::StartProgram("qv_compass_bench");
}

// Times the mode's input step and drawing; `between` runs untimed before each frame.
template <typename Mode, typename F> void TimeFrames(benchmark::State& state, Mode* mode, F between)
{
    GEngine* engine = GEngine::GetEngine();
    // One frame: the screen's own work, and with the driver's finish.
    const auto frame = [&](double* own, double* total)
    {
        engine->LockRenderer(__FILE__, __LINE__);
        between();
        engine->BeginRender();
        const auto start = std::chrono::steady_clock::now();
        mode->ProcessInput();
        mode->Draw();
        const auto drawn = std::chrono::steady_clock::now();
        engine->EndRender();
        glFinish();
        engine->UnlockRenderer();
        *own = std::chrono::duration<double>(drawn - start).count();
        *total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The first frames load the pictures and run the opening transition.
    double own = 0, total = 0;
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame(&own, &total);
    double worst = 0, withDriver = 0;
    for (auto _ : state)
    {
        frame(&own, &total);
        withDriver += total;
        worst = std::max(worst, own);
        state.SetIterationTime(own);
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
    state.counters["with_driver_ms"] = withDriver / double(state.iterations()) * 1e3;
}

void BM_CompassFrame50(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    SIM_CompassManager* history = SIM_GetCompass();
    history->Clear();
    const char* missions[] = {"Calvera", "Norvalia", "Sarento"};
    for (int i = 0; i < kMarkers; ++i)
    {
        auto* entry = new SIM_CompassEntry;
        entry->Mission = missions[i % 3];
        entry->Date = "1-1-2026";
        entry->Socialism = (i % 10) / 9.0f;
        entry->Liberalism = (i / 10) / 4.0f;
        history->Entries.push_back(entry);
    }
    GetGame()->SetGameMode(APP_Game::GAMEMODE_COMPASS);
    // The mouse rests on a marker, so its tooltip is drawn too.
    const GUI_CompassEntry* rested = nullptr;
    if (GUI_CompassDialog::PTheWindow && !GUI_CompassDialog::PTheWindow->PEntries.empty())
        rested = GUI_CompassDialog::PTheWindow->PEntries[kMarkers / 2];
    TimeFrames(state, GUI_GetCompass(),
               [rested]
               {
                   if (!rested) return;
                   GetInput()->MouseX = static_cast<float>((rested->Rect.left + rested->Rect.right) / 2);
                   GetInput()->MouseY = static_cast<float>((rested->Rect.top + rested->Rect.bottom) / 2);
                   GetInput()->StillFrames = 100;
               });
}
BENCHMARK(BM_CompassFrame50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The catalogue grown to 200 achievements, every third one unlocked, over the main menu.
void OpenAchievements()
{
    auto& list = SIM_GetAchievements()->Achievements;
    if (list.empty()) SIM_GetAchievements()->Initialise();
    const size_t models = list.size();
    for (size_t i = list.size(); i < static_cast<size_t>(kTiles) && models > 0; ++i)
    {
        const SIM_Achievement& model = *list[i % models];
        auto copy = std::make_unique<SIM_Achievement>();
        copy->Icon = model.Icon;
        copy->GUIName = model.GUIName;
        copy->Name = model.Name + std::to_string(i);
        copy->Description = model.Description;
        list.push_back(std::move(copy));
    }
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->BUnlocked = i % 3 == 0;
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    GUI_Achievements::Create();
}

void BM_AchievementsFrame200(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    OpenAchievements();
    TimeFrames(state, GUI_GetMainMenu(), [] {});
}
BENCHMARK(BM_AchievementsFrame200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_AchievementsScrolling200(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    OpenAchievements();
    bool down = true;
    TimeFrames(state, GUI_GetMainMenu(),
               [&down]
               {
                   GUI_ScrollingWindow* bar =
                       GUI_Achievements::PTheWindow ? GUI_Achievements::PTheWindow->PScrollBar : nullptr;
                   if (!bar) return;
                   if (bar->ScrollPos >= bar->MaxScrollPos) down = false;
                   if (bar->ScrollPos <= 0) down = true;
                   down ? bar->ScrollDown() : bar->ScrollUp(); // the next draw lays the tiles out again
               });
}
BENCHMARK(BM_AchievementsScrolling200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace
BENCHMARK_MAIN();
