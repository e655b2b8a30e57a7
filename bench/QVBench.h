// Start-up and measuring helpers shared by the benchmarks that run the real program in their
// own process (its window under an X server, e.g. xvfb-run -a -s "-screen 0 1920x1080x24
// +extension GLX"), from the build's resource folder (QV_RESOURCE_DIR or <build>/res).
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

class SIM_Mission;

namespace qvbench
{
// A new empty folder under the temporary folder, named after `name`, removed at exit; empty
// when none can be made.
std::string FreshUserFolder(const char* name);

// The start-up the game does before a new game, without a window (the simulation's benchmarks): a
// fresh user folder named after `name`, the resource folder as the working folder, the log,
// options, statistics and mods, and the mission browser's first mission set up. False without data.
bool StartHeadless(const char* name);

// Starts the program once per process ("-silent") with a fresh user folder as XDG_DATA_HOME and
// every tutorial message marked seen; false without a display or data. Later calls return the
// first one's result.
bool StartProgram(const char* name);

// A new game of `mission` (null: the first listed), set up as the mission screen does, through the
// worker's job and the loading screen, clicked past when ready, on to the game screen with the
// briefing put away; false if it never gets there.
bool PlayNewGame(SIM_Mission* mission = nullptr);

// StartProgram, then a new game of LargestMission set up on this thread (the worker's job body),
// the game screen as the mode and transitions held off, so a window's own work is timed. Later
// calls return the first one's result.
bool StartOnLargestMission(const char* name);

// Active policies and situations: the items of the map and of the spending list.
int ActiveItems();
// The mission of our data whose new game has the most active items: a new game of each is set
// up on this thread (the worker's job body), the last one left is not that mission's.
SIM_Mission* LargestMission();

double Seconds(clockid_t clock);
inline double ThreadSeconds()
{
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}
double Median(std::vector<double> samples);

// Times each iteration's drawing pass of the open windows (input and draw, the main thread's CPU)
// and sets the counters: median_frame_ms (which leaves out the frames a loaded machine took the
// core away from), worst_frame_ms, with_driver_ms (wall time to the driver's finish) and
// screen_width.
void TimeWindowFrames(benchmark::State& state);

// "<CPU model>, <n> cores, GL <renderer>" of this machine (the renderer once a window is up).
std::string Machine();
// Every figure is printed with the machine it ran on: the benchmark's label.
inline void LabelMachine(benchmark::State& state)
{
    state.SetLabel(Machine());
}
} // namespace qvbench
