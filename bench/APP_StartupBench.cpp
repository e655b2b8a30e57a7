// Start-up time of the real program: from exec to its first presented frame (the splash), with an
// empty user folder each time. Run under an X server: xvfb-run -a -s "-screen 0 1024x768x24
// +extension GLX" build/bench/bench/qv_startup_bench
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
constexpr double kGiveUpSeconds = 30.0;

bool LogHasMarker(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find(kMarker) != std::string::npos;
}

void StartToFirstFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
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
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        std::filesystem::remove_all(home);
        if (!shown)
        {
            state.SkipWithError("the program showed no frame");
            return;
        }
    }
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

BENCHMARK_MAIN();
