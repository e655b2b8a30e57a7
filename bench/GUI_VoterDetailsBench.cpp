// Cost of a frame of the voter-group details at 1920 x 1080 against 3 ms of main-thread CPU: the summary
// tab of the group with the longest list of influences, and the focus-group tab with its crowd revealed.
//
// Starts the real program in this process under an X server of that size
// (xvfb-run -s "-screen 0 1920x1080x24 +extension GLX"), from the build's resource folder
// (QV_RESOURCE_DIR or <build>/res), in a fresh user folder, and sets up a new game of the largest
// mission on this thread (the worker's job body). Times are the main thread's CPU time; the
// frame with the driver's finish is a counter.
#include "GEngine.h"
#include "GUI_VoterDetails.h"
#include "QVBench.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <benchmark/benchmark.h>

namespace
{
bool Start()
{
    return qvbench::StartOnLargestMission("qv_voters_bench");
}

// The group whose summary lists the most influences.
SIM_VoterType* FullestGroup()
{
    SIM_VoterType* fullest = nullptr;
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        if (!fullest || group->Inputs.size() > fullest->Inputs.size()) fullest = group;
    return fullest;
}

void BM_VoterSummaryFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    SIM_VoterType* group = FullestGroup();
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_VoterDetails::Create(group);
    engine->UnlockRenderer();
    qvbench::TimeWindowFrames(state);
    state.counters["influences"] = static_cast<double>(group->Inputs.size());
    GUI_VoterDetails::Close(0);
}
BENCHMARK(BM_VoterSummaryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FocusGroupFrame(benchmark::State& state)
{
    if (!Start()) return state.SkipWithError("no display or data: run under xvfb-run from the build");
    GEngine* engine = GEngine::GetEngine();
    engine->LockRenderer(__FILE__, __LINE__);
    GUI_VoterDetails::Create(SIM_GetVoterManager()->GetVoterTypeByName(kAllVotersGroup));
    GUI_VoterDetails::SetTab(1);
    engine->UnlockRenderer();
    qvbench::TimeWindowFrames(state);
    GUI_VoterDetails::Close(0);
}
BENCHMARK(BM_FocusGroupFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace
BENCHMARK_MAIN();
