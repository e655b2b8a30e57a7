// A frame timer: time since the last update, a 12 ms frame factor and a running total.
#pragma once

/*
 * Animations, fades, growing charts, the music's mood changes, the frame loop and the
 * play-time statistics each keep a GTimer and call Update once per frame; they then read
 * Elapsed (the last update's milliseconds, capped so one long frame does not make an
 * animation jump), FrameFactor (that time in units of 12 ms, times the multiplier) and
 * Total. A new timer is paused until StartTimer or UnPauseTimer.
 *
 * Threading: a timer belongs to the thread that updates it (the main thread in play).
 * The clock the timers read is process-wide; SetClock replaces it (tests drive time).
 */

#include <cstdint>

// Where timers read the time: the steady clock in milliseconds and in its own ticks by default.
struct GTimerClock
{
    uint32_t (*Ticks)();
    uint64_t (*Counter)();
    uint64_t (*Frequency)();
};

class GTimer
{
public:
    GTimer() = default;

    void StartTimer();
    void Update();
    void PauseTimer();
    void UnPauseTimer();
    void SetMultiplier(float m) { Multiplier = m; }

    // Writes "m:ss:hh" (minutes, seconds, hundredths) of a time in milliseconds; out must
    // hold kFormattedTimeSize bytes.
    static constexpr int kFormattedTimeSize = 32;
    static void FormatAsTime(char* out, double ms);

    // Replaces the clock of every timer; null restores the steady clock.
    static void SetClock(const GTimerClock* clock);

    float Multiplier = 1.0f;       // scales FrameFactor and Total
    bool BPaused = true;           // Update does nothing while set
    double LastTicks = 0.0;        // millisecond clock at the last update
    double Total = 0.0;            // milliseconds run, times the multiplier
    float FrameFactor = 0.0f;      // last update's milliseconds / 12, times the multiplier
    float Elapsed = 0.0f;          // last update's milliseconds, at most 36
    bool BHighResolution = false;  // time from the performance counter (set by StartTimer)
    uint64_t CounterFrequency = 0; // performance counter counts per second
    uint64_t LastCounter = 0;      // performance counter at the last update
};
