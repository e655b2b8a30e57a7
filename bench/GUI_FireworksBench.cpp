// Cost of a 6-second fireworks show: CPU time per frame of the particles, heap allocations while they are
// drawn, and batched draws per emitter, on the game's own particle configs.
//
// Runs from the build's resource folder (QV_RESOURCE_DIR or <build>/res). The headless show runs
// first, before any drawing device: the particles move and are queued but reach no driver, so
// its allocation count is the game's own. The drawn show then starts the device (under xvfb-run,
// Mesa's llvmpipe) and counts the batched draws; its allocation count includes the driver's,
// which builds its own state as it draws. Frames are 16 ms on a clock the benchmark moves, so
// every show has the same frames.
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GRandom.h"
#include "GTimer.h"
#include "GUI_Fireworks.h"
#include "GUI_ParticleEmmiter.h"
#include "GUI_ParticleManager.h"
#include "GVertexBuffer.h"
#include "PlatformUtils.h"
#include "QVAllocationCounter.h"
#include "QVTestClock.h"
#include "app_game.h"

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
uint64_t& gNowMs = qvtest::StartClockAt(1000);
using qvtest::kTestClock;

constexpr int kFrameMs = 16;
constexpr float kShowMs = 6000.0f;

bool BWindow = false;

bool SetUp()
{
    static const bool ready = []
    {
        // Bursts land on a 1024 x 768 screen until a window gives the real size.
        GEngine::GetEngine()->CurrentMode = GEngine::VideoMode(1024, 768, 0, "");
        GTimer::SetClock(&kTestClock);
        std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        GetGame()->SetUserFolder(pattern);
        GetGame()->CreateDirectories();
        GetDebug()->Initialise(pattern);
        const char* resources = std::getenv("QV_RESOURCE_DIR");
        if (PlatformUtils::SetWorkingDir(resources ? resources : PlatformUtils::GetResourceDirectory()) != 0)
            return false;
        GRandom::Init(40000, 1);
        GUI_ParticleManager::Open();
        return true;
    }();
    return ready;
}

bool StartDevice()
{
    static const bool started = []
    {
        GEngine* engine = GEngine::GetEngine();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        if (!engine->Initialise("Quorvane 3", GEngine::VideoMode(1024, 768, 0, ""), true, nullptr) ||
            !engine->Init3D())
            return false;
        engine->AddBitmapDirectories("data/bitmaps");
        GVertexBuffer::GlobalVB.Initialise(5000, true);
        GUI_ParticleManager::Open(); // the textures resolve now that the device exists
        BWindow = true;
        return true;
    }();
    return started;
}

// One show of 6 s and the fade-out after it, frame by frame; only the particles' work is timed.
void Show(benchmark::State& state)
{
    GEngine* engine = GEngine::GetEngine();
    GUI_Fireworks* show = GUI_GetFireworks();
    long frames = 0, allocations = 0, emitterFrames = 0, draws = 0;
    size_t peakEmitters = 0;
    int peakParticles = 0;
    double drawSeconds = 0, worstFrame = 0;
    for (auto _ : state)
    {
        double showSeconds = 0;
        show->Start(kShowMs);
        do
        {
            gNowMs += kFrameMs;
            if (BWindow) engine->BeginRender();
            const int drawsBefore = GVertexBuffer::GlobalVB.DrawCalls;
            // Launching (which may make an emitter) is not drawing; it runs first, untimed.
            show->Process();
            const long allocationsBefore = qvtest::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            GUI_ParticleManager::Draw();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += qvtest::AllocationCount() - allocationsBefore;
            showSeconds += seconds;
            worstFrame = std::max(worstFrame, seconds);
            draws += GVertexBuffer::GlobalVB.DrawCalls - drawsBefore;
            int particles = 0;
            for (GUI_ParticleEmmiter* emitter : GUI_ParticleManager::Emmiters)
                particles += emitter->DrawnCount;
            for (GUI_ParticleEmmiter* emitter : GUI_ParticleManager::CachedEmmiters)
                particles += emitter->DrawnCount;
            emitterFrames += long(GUI_ParticleManager::Emmiters.size());
            peakEmitters = std::max(peakEmitters, GUI_ParticleManager::Emmiters.size());
            peakParticles = std::max(peakParticles, particles);
            if (BWindow)
            {
                engine->EndRender();
                glFinish();
            }
            ++frames;
        } while (show->BActive || !GUI_ParticleManager::Emmiters.empty());
        state.SetIterationTime(showSeconds);
        drawSeconds += showSeconds;
    }
    state.counters["us_per_frame"] = drawSeconds / double(frames) * 1e6;
    state.counters["worst_frame_us"] = worstFrame * 1e6;
    state.counters["frames_per_show"] = double(frames) / double(state.iterations());
    state.counters["allocs_while_drawing"] = double(allocations);
    state.counters["peak_emitters"] = double(peakEmitters);
    state.counters["peak_particles"] = double(peakParticles);
    // Emitters that drew in a frame, against the batched draws issued: one each when batching holds.
    state.counters["draws_per_emitter"] = emitterFrames ? double(draws) / double(emitterFrames) : 0.0;
    state.counters["window"] = BWindow ? 1 : 0;
}
void BM_FireworksShowHeadless(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no game data: set QV_RESOURCE_DIR to the folder holding data/");
    Show(state);
}
BENCHMARK(BM_FireworksShowHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FireworksShowDrawn(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no game data: set QV_RESOURCE_DIR to the folder holding data/");
    if (!StartDevice()) return state.SkipWithError("no display: run under xvfb-run");
    Show(state);
}
BENCHMARK(BM_FireworksShowDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

BENCHMARK_MAIN();
