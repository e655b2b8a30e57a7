// A clock that a test or a benchmark moves by hand: handed to GTimer::SetClock, it makes timed
// code see only the milliseconds the program sets, so every run has the same frames.
#pragma once

#include "GTimer.h"

#include <cstdint>

namespace qvtest
{
// The time the clock shows, in milliseconds. GTimer calls plain functions, so a program has
// one such time.
inline uint64_t ClockMs = 0;

inline uint32_t ClockTicks()
{
    return uint32_t(ClockMs);
}
inline uint64_t ClockCounter()
{
    return ClockMs * 1000; // microseconds
}
inline uint64_t ClockFrequency()
{
    return 1000000;
}
inline const GTimerClock kTestClock{ClockTicks, ClockCounter, ClockFrequency};

// Sets the clock's start and hands out its time to move; a program calls it once, where it
// defines its clock.
inline uint64_t& StartClockAt(uint64_t ms)
{
    ClockMs = ms;
    return ClockMs;
}
} // namespace qvtest
