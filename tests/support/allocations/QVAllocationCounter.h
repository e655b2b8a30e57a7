// Counts the program's heap allocations, for the measures whose goal is none: the voter pass
// in its test and in the benchmark, and the fireworks while they are drawn.
#pragma once

/*
 * QVAllocationCounter.cpp replaces the global operator new and delete of the program it is
 * compiled into, so it goes only into the programs that count (never into a library: every
 * program linking it would take the replacements). Each operator new adds one, from any
 * thread; compare two readings around the code measured.
 */

namespace qvtest
{
// The heap allocations through operator new since the program started.
long AllocationCount();
} // namespace qvtest
