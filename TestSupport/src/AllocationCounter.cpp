/*
 * Takes over the program's global allocation functions so that tests can count allocations or make
 * large ones fail. The new operators pass through allocate or allocateOrThrow and the delete
 * operators through release, while malloc's family counts for itself where QV_COUNTS_MALLOC is 1.
 * Guards read per-thread counters that move only while their thread is armed; failures use a size
 * limit shared by all threads, plus a per-thread exemption. Both put back the state they found, so
 * nested ones must end in reverse order on the thread that made them.
 */
#include "TestSupport/AllocationCounter.h"

#include <cstdlib>
#include <new>

// A sanitizer replaces malloc with its own and checks that every block is released by the
// family that made it, so under one the counter allocates through the C library's public
// functions and leaves them alone; otherwise it takes them over and calls glibc's own. A
// program can link the sanitizers' runtime without this file being instrumented (a build that
// instruments only the plain modules), which QV_SANITIZER_RUNTIME tells.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(QV_SANITIZER_RUNTIME)
#define QV_COUNTS_MALLOC 0
#else
#define QV_COUNTS_MALLOC 1
extern "C" {
// Glibc's own entry points. Going through malloc instead would reach the replacement at the end
// and count a block of operator new twice.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}
#endif

namespace qv::test {

// Totals over all armed threads, hence atomic; the guards read the thread's own counters below
// instead.
std::atomic<long> AllocationCounter::allocations{0};
std::atomic<long> AllocationCounter::frees{0};
thread_local bool AllocationCounter::armed = false;
const bool AllocationCounter::seesMalloc = QV_COUNTS_MALLOC != 0;

namespace {

// Plain integers suffice, as each thread touches only its own. The counts are not reset; a guard
// subtracts the value it started from.
thread_local long threadAllocations = 0;
thread_local long threadFrees = 0;
thread_local std::size_t threadLargest = 0;
thread_local long threadLarge = 0;
thread_local std::size_t threadLargeFrom = static_cast<std::size_t>(-1);

// Runs inside malloc and operator new, so it must not allocate itself, or it would call itself
// again.
void countAllocation(std::size_t size)
{
    if (AllocationCounter::armed) {
        AllocationCounter::allocations.fetch_add(1, std::memory_order_relaxed);
        ++threadAllocations;
        threadLargest = size > threadLargest ? size : threadLargest;
        // The limit is inclusive: with 1024, a block of 1024 bytes is large and one of 1023 is
        // not.
        threadLarge += size >= threadLargeFrom ? 1 : 0;
    }
}

void countFree(void* memory)
{
    // Releasing null is legal and frees nothing, so it is not counted.
    if (memory && AllocationCounter::armed) {
        AllocationCounter::frees.fetch_add(1, std::memory_order_relaxed);
        ++threadFrees;
    }
}

// Returns null on failure and leaves it to the caller whether to throw. Alignments up to the
// default are met by plain malloc.
void* rawAllocate(std::size_t size, std::size_t alignment)
{
#if QV_COUNTS_MALLOC
    return alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? __libc_malloc(size)
                                                         : __libc_memalign(alignment, size);
#else
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return std::malloc(size);
    void* memory = nullptr;
    // posix_memalign reports failure by its return value, not through the pointer.
    return posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
#endif
}

void rawFree(void* memory)
{
#if QV_COUNTS_MALLOC
    __libc_free(memory);
#else
    std::free(memory);
#endif
}

void* allocate(std::size_t size, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__)
{
    countAllocation(size);
    // operator new must return a non-null pointer even for zero bytes, while malloc(0) may give
    // null, which allocateOrThrow would take for exhausted memory. The size counted is still 0.
    return rawAllocate(size == 0 ? 1 : size, alignment);
}

// The largest possible size stands for no failure in force.
std::atomic<std::size_t> failingFrom{static_cast<std::size_t>(-1)};
std::atomic<long> refusedBlocks{0};
// The thread that made a failure meant for the others.
thread_local bool spared = false;

void* allocateOrThrow(std::size_t size, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__)
{
    // Checked before anything is counted, so a refused block appears in refusedBlocks but not
    // among the allocations. With a limit of 1000, a request for 1000 bytes is refused and one for
    // 999 goes on.
    if (size >= failingFrom.load(std::memory_order_relaxed) && !spared) {
        refusedBlocks.fetch_add(1, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    if (void* memory = allocate(size, alignment))
        return memory;
    throw std::bad_alloc();
}

void release(void* memory)
{
    countFree(memory);
    rawFree(memory);
}

} // namespace

// The initialisers save the outer state before the body changes it.
AllocationGuard::AllocationGuard(std::size_t largeFrom)
    : wasArmed_(AllocationCounter::armed), allocationsBefore_(threadAllocations), freesBefore_(threadFrees),
      largestBefore_(threadLargest), largeBefore_(threadLarge), largeFromBefore_(threadLargeFrom)
{
    AllocationCounter::armed = true;
    // A maximum cannot be had by subtraction as the counts can, so it starts again from zero.
    threadLargest = 0;
    threadLargeFrom = largeFrom;
}

AllocationGuard::~AllocationGuard()
{
    AllocationCounter::armed = wasArmed_;
    // Hands the larger value to the enclosing guard: if that had seen 100 bytes and this one 500,
    // it goes on with 500.
    threadLargest = threadLargest > largestBefore_ ? threadLargest : largestBefore_;
    threadLargeFrom = largeFromBefore_;
}

long AllocationGuard::largeAllocations() const
{
    return threadLarge - largeBefore_;
}

std::size_t AllocationGuard::largestAllocation() const
{
    return threadLargest;
}

long AllocationGuard::allocations() const
{
    return threadAllocations - allocationsBefore_;
}

long AllocationGuard::frees() const
{
    return threadFrees - freesBefore_;
}

AllocationFailure::AllocationFailure(std::size_t from, bool elsewhere)
    : fromBefore_(failingFrom.load()), refusedBefore_(refusedBlocks.load()), spareBefore_(spared)
{
    // The exemption is set before the limit, so this thread is already spared when the limit takes
    // effect.
    spared = elsewhere;
    failingFrom.store(from);
}

AllocationFailure::~AllocationFailure()
{
    failingFrom.store(fromBefore_);
    spared = spareBefore_;
}

long AllocationFailure::refused() const
{
    // Covers the refusals on all threads, since the counter is shared.
    return refusedBlocks.load() - refusedBefore_;
}

} // namespace qv::test

using qv::test::allocate;
using qv::test::allocateOrThrow;
using qv::test::release;

// Every replaceable form, so that no block is made by one allocator and released by another.
void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms skip the failure limit and report exhausted memory as null.
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept
{
    release(memory);
}

void operator delete[](void* memory) noexcept
{
    release(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    release(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    // The size is not needed: the allocator knows each block from its pointer.
    release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    release(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    // Aligned blocks come from memalign or posix_memalign, whose memory plain free accepts, so the
    // alignment can be ignored.
    release(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    release(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    release(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    release(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(memory);
}

#if QV_COUNTS_MALLOC
// The C allocator, taken over as glibc allows: these four are all a replacement must provide.
extern "C" {

void* malloc(std::size_t size) noexcept
{
    qv::test::countAllocation(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    // Recorded as one block of the whole size: 10 items of 8 bytes count as one allocation of 80.
    qv::test::countAllocation(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) noexcept
{
    // Counts as one allocation of the full new size, with no free recorded for the old block.
    qv::test::countAllocation(size);
    return __libc_realloc(memory, size);
}

void free(void* memory) noexcept
{
    qv::test::countFree(memory);
    __libc_free(memory);
}

} // extern "C"
#endif
