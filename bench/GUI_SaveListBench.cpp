// Cost of listing the save folder as the load screen and the save dialog do it: 100 saves of
// a full-size game (our first mission's electorate, 2000 voters), each strip's name and date.
//
// Runs headless in a temporary user folder with the build's resource folder (QV_RESOURCE_DIR
// or <build>/res): one new game is played as the new-game job does, saved once and copied 100
// times. The listing reads only each file's first lines; the whole-file read of the save
// reader is timed beside it for comparison. A frame is 16 ms.
#include "GDebugEngine.h"
#include "GUI_LoadGame.h"
#include "PlatformUtils.h"
#include "QVBench.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionSetup.h"
#include "SIM_SaveGame.h"
#include "SIM_Statistics.h"
#include "SIM_VoterManager.h"
#include "app_game.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr int kSaves = 100;
double SaveBytes = 0;

// A user folder whose save folder holds 100 copies of one full game's save.
bool SetUp()
{
    static const bool ready = []
    {
        PlatformUtils::SetMessageBoxHook(
            [](const PlatformUtils::MessageBoxRequest& box)
            {
                std::fprintf(stderr, "error report [%s]: %s\n", box.Title.c_str(), box.Text.c_str());
                return 1;
            });
        if (!qvbench::StartHeadless("qv_savelist_bench")) return false;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        SIM_GetGameplay()->MultithreadNewGame();
        if (!SIM_GetSaveGame()->SaveGame("Full game")) return false;
        const std::filesystem::path folder = GetGame()->SaveGameFolder;
        SaveBytes = static_cast<double>(std::filesystem::file_size(folder / "Full game.xml"));
        for (int i = 1; i < kSaves; ++i)
            std::filesystem::copy_file(folder / "Full game.xml",
                                       folder / ("Copy " + std::to_string(i) + ".xml"));
        return true;
    }();
    return ready;
}

void Report(benchmark::State& state, size_t listed)
{
    state.counters["saves"] = static_cast<double>(listed);
    state.counters["voters"] = static_cast<double>(SIM_GetVoterManager()->Voters.size());
    state.counters["save_kb"] = SaveBytes / 1024;
}

// What a listing does per file: the path, the name shown and the date from the file's head.
void BM_ListSaves100(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no game data: run from the build");
    size_t listed = 0;
    for (auto _ : state)
    {
        const std::vector<std::string> files = GUI_ListSaveFiles();
        for (const std::string& path : files)
        {
            benchmark::DoNotOptimize(GUI_SaveDisplayName(path));
            benchmark::DoNotOptimize(GUI_ReadSaveDate(path));
        }
        listed = files.size();
    }
    Report(state, listed);
}
BENCHMARK(BM_ListSaves100)->Unit(benchmark::kMillisecond);

// The same dates through the save reader, which takes each file whole.
void BM_ListSaves100ReadWhole(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no game data: run from the build");
    size_t listed = 0;
    for (auto _ : state)
    {
        const std::vector<std::string> files = GUI_ListSaveFiles();
        for (const std::string& path : files)
            benchmark::DoNotOptimize(SIM_GetLoadGame()->LoadDateFromFile(GUI_SaveDisplayName(path)));
        listed = files.size();
    }
    Report(state, listed);
}
BENCHMARK(BM_ListSaves100ReadWhole)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
