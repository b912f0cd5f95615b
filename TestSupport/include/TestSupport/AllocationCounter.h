#pragma once

#include <atomic>
#include <cstddef>

namespace qv::test {

// Counts heap allocations and frees made by a thread while it is armed; calls from threads
// that are not armed pass straight through, so the rest of the test executable is unaffected.
// Linking the counter replaces every form of the global operator new and delete (plain,
// array, nothrow, aligned, sized) and, outside sanitizer builds, malloc, calloc, realloc and
// free as well. A sanitizer owns malloc itself: there, calls to the C allocator are not seen.
struct AllocationCounter {
    static std::atomic<long> allocations;
    static std::atomic<long> frees;
    static thread_local bool armed;
    // Whether calls to malloc and its siblings are counted in this build.
    static const bool seesMalloc;
};

// Arms the calling thread for its life and counts what that thread allocates meanwhile, and
// apart the blocks of at least `largeFrom` bytes.
class AllocationGuard {
public:
    explicit AllocationGuard(std::size_t largeFrom = static_cast<std::size_t>(-1));
    ~AllocationGuard();
    AllocationGuard(const AllocationGuard&) = delete;
    AllocationGuard& operator=(const AllocationGuard&) = delete;

    [[nodiscard]] long allocations() const;
    [[nodiscard]] long frees() const;
    // The size of the largest single block requested while armed.
    [[nodiscard]] std::size_t largestAllocation() const;
    // The blocks of at least `largeFrom` bytes requested while armed.
    [[nodiscard]] long largeAllocations() const;

private:
    bool wasArmed_;
    long allocationsBefore_;
    long freesBefore_;
    std::size_t largestBefore_;
    long largeBefore_;
    std::size_t largeFromBefore_;
};

// While it lives, every block of at least `from` bytes asked of a throwing operator new fails
// with std::bad_alloc, as a large allocation fails once the memory or the address space is
// spent: on every thread, or with `elsewhere` on every thread but the one that made it. The
// C allocator and the nothrow forms are left alone.
class AllocationFailure {
public:
    explicit AllocationFailure(std::size_t from, bool elsewhere = false);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // The blocks refused since it began.
    [[nodiscard]] long refused() const;

private:
    std::size_t fromBefore_;
    long refusedBefore_;
    bool spareBefore_;
};

} // namespace qv::test
