// Start-up time of the real program: from exec to its first presented frame (the splash), with an
// empty user folder each time, against a budget of 1 s. Run under an X server of the game's
// largest common size: xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX"
// build/bench/bench/qv_startup_bench. The figure is labelled with the machine: CPU model and cores
// from /proc/cpuinfo, the renderer from the program's own log.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
constexpr const char* kMarker = "First frame presented"; // logged right after the first buffer swap
constexpr const char* kRenderer = "OpenGL Renderer: ";   // the program's log names its renderer
constexpr double kGiveUpSeconds = 30.0;
constexpr double kBudgetMs = 1000;

std::string ReadLog(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LogHasMarker(const std::string& path)
{
    return ReadLog(path).find(kMarker) != std::string::npos;
}

std::string CpuAndCores()
{
    std::ifstream info("/proc/cpuinfo");
    std::string cpu = "unknown CPU";
    for (std::string line; std::getline(info, line);)
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos)
        {
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    return cpu + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores";
}

std::string RendererIn(const std::string& log)
{
    const size_t at = log.find(kRenderer);
    if (at == std::string::npos) return "";
    const size_t from = at + std::string(kRenderer).size();
    return log.substr(from, log.find('\n', from) - from);
}

void StartToFirstFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    std::string renderer;
    double total = 0;
    for (auto _ : state)
    {
        char pattern[] = "/tmp/qv-startup-XXXXXX";
        const std::string home = mkdtemp(pattern);
        const std::string log = home + "/quorvane3/debug/debug.txt";
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0)
        {
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            setenv("QV_RESOURCE_DIR", QV_RESOURCE_FOLDER, 1);
            setenv("QV_MESSAGE_BOXES", "stderr", 1);
            execl(QV_PROGRAM, QV_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        double seconds = 0;
        bool shown = false;
        while (seconds < kGiveUpSeconds)
        {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (LogHasMarker(log))
            {
                shown = true;
                break;
            }
            if (waitpid(child, nullptr, WNOHANG) == child) break;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        state.SetIterationTime(seconds);
        total += seconds;
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        if (renderer.empty()) renderer = RendererIn(ReadLog(log));
        std::filesystem::remove_all(home);
        if (!shown)
        {
            state.SkipWithError("the program showed no frame");
            return;
        }
    }
    state.SetLabel(CpuAndCores() + ", GL " + renderer);
    const double meanMs = total / double(state.iterations()) * 1e3;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["within_budget"] = meanMs < kBudgetMs ? 1 : 0;
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

BENCHMARK_MAIN();
