// Measures frame times from the system's steady clock, or from a clock that tests install.
#include "GTimer.h"

#include "PlatformUtils.h"

#include <chrono>
#include <climits>
#include <cstdio>

namespace
{
constexpr float kFrameMs = 12.0f;      // one unit of the frame factor
constexpr float kMaxElapsedMs = 36.0f; // a stalled frame moves animations by at most three units

uint32_t SteadyTicks()
{
    return PlatformUtils::GetTicks();
}
uint64_t SteadyCounter()
{
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
uint64_t SteadyFrequency()
{
    using Period = std::chrono::steady_clock::period;
    // The period is the length of a tick in seconds, so a nanosecond clock (1/1,000,000,000) gives
    // 1,000,000,000 counts per second.
    return static_cast<uint64_t>(Period::den / Period::num);
}

const GTimerClock kSteadyClock{SteadyTicks, SteadyCounter, SteadyFrequency};
const GTimerClock* gClock = &kSteadyClock;
} // namespace

void GTimer::SetClock(const GTimerClock* clock)
{
    // Only the pointer is kept, so the clock must outlive its use; a running timer still holds
    // marks from the old clock until it is started again.
    gClock = clock ? clock : &kSteadyClock;
}

void GTimer::StartTimer()
{
    BPaused = false;
    Total = 0.0;
    Elapsed = 0.0f;
    LastTicks = gClock->Ticks();
    BHighResolution = true;
    CounterFrequency = gClock->Frequency();
    LastCounter = gClock->Counter();
}

void GTimer::Update()
{
    if (BPaused) return;
    float ms;
    if (BHighResolution && CounterFrequency > 0)
    {
        const uint64_t now = gClock->Counter();
        // Counts become milliseconds: 12,000,000 counts at 1,000,000,000 per second are 12 ms, a
        // frame factor of 1.
        ms = static_cast<float>(static_cast<double>(now - LastCounter) /
                                static_cast<double>(CounterFrequency) * 1000.0);
        LastCounter = now;
    }
    else
    {
        const double now = gClock->Ticks();
        ms = static_cast<float>(now - LastTicks);
        LastTicks = now;
    }
    // The cap applies to Elapsed alone: a 60 ms frame at multiplier 1 gives a factor of 5, adds 60
    // to Total and leaves Elapsed at 36.
    FrameFactor = ms / kFrameMs * Multiplier;
    Total += Multiplier * ms;
    Elapsed = ms > kMaxElapsedMs ? kMaxElapsedMs : ms;
}

void GTimer::PauseTimer()
{
    // Counts the time since the last frame into Total before the flag makes Update return early.
    Update();
    BPaused = true;
    LastTicks = gClock->Ticks();
    LastCounter = gClock->Counter();
    Elapsed = 0.0f;
}

void GTimer::UnPauseTimer()
{
    BPaused = false;
    // Moving both marks to now keeps the paused time out of the next Update.
    LastTicks = gClock->Ticks();
    LastCounter = gClock->Counter();
}

void GTimer::FormatAsTime(char* out, double ms)
{
    if (!(ms > 0.0)) // also NaN
        ms = 0.0;
    constexpr double kMaxMs = static_cast<double>(INT_MAX) * 60000.0;
    if (ms > kMaxMs) ms = kMaxMs;
    // The fields are truncated, not rounded: 83456 ms is 1 minute and 23456 ms, written "1:23:45".
    const int minutes = static_cast<int>(ms / 60000.0);
    const int restMs = static_cast<int>(ms - static_cast<double>(minutes) * 60000.0);
    const int tensOfSeconds = restMs / 10000;
    const int seconds = restMs / 1000 % 10;
    const int tenths = restMs / 100 % 10;
    const int hundredths = restMs / 10 % 10;
    snprintf(out, kFormattedTimeSize, "%d:%d%d:%d%d", minutes, tensOfSeconds, seconds, tenths, hundredths);
}
