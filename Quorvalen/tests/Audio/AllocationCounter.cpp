/*
 * Replaces the global operator new and delete for the whole test executable, backing them with
 * malloc and free and counting calls on threads whose armed flag is set. The array and sized forms
 * forward to the plain ones, so one call is counted once.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace qv::test {

std::atomic<long> AllocationCounter::allocations{0};
std::atomic<long> AllocationCounter::frees{0};
thread_local bool AllocationCounter::armed = false;

} // namespace qv::test

using qv::test::AllocationCounter;

void* operator new(std::size_t size)
{
    if (AllocationCounter::armed)
        AllocationCounter::allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would end in bad_alloc here, so one byte is
    // asked for instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* memory) noexcept
{
    // Deleting null releases nothing and is not counted.
    if (memory && AllocationCounter::armed)
        AllocationCounter::frees.fetch_add(1, std::memory_order_relaxed);
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    ::operator delete(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    ::operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    ::operator delete(memory);
}
