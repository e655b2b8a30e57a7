// Runs a case in a process of its own when its test program runs other cases too.
#pragma once

/*
 * Some libraries read their settings once per process: OpenAL Soft takes its backend and its
 * wave file from the environment at the first device it opens. A case that picks its own
 * (qvtest::UseWaveAudio, UseNoAudio) opens with RanAlone:
 *
 *   if (qvtest::RanAlone()) return;
 *
 * When this process runs only that case (as CTest runs each), RanAlone is false and the case
 * goes on. Otherwise the program runs again with a filter for the case alone, its result is
 * this case's (a failure shows the child's output), and RanAlone is true.
 */

namespace qvtest
{
bool RanAlone();
} // namespace qvtest
