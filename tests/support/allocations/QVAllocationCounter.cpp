// The counting replacements of the global operator new and delete.
#include "QVAllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> Allocations{0};
} // namespace

long qvtest::AllocationCount()
{
    return Allocations.load(std::memory_order_relaxed);
}

// Only the single-object forms are replaced: the array and aligned forms of the library call
// them or come with their own matching delete.
void* operator new(std::size_t size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
