/*
 * Replaces the global operator new and delete with malloc and free, counting allocations per
 * thread while a guard lives.
 */
#include "Effects/AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local int counted = 0;

void* allocate(std::size_t size)
{
    if (counting) {
        ++counted;
    }
    // malloc may return null for size zero, which would look like failure, so one byte is
    // requested.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace qv::test {

AllocationGuard::AllocationGuard()
{
    // Use one guard at a time per thread: both variables are shared.
    counted = 0;
    counting = true;
}

AllocationGuard::~AllocationGuard()
{
    counting = false;
}

int AllocationGuard::allocations() const
{
    return counted;
}

} // namespace qv::test
