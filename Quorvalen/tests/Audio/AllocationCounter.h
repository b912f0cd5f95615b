#pragma once

#include <atomic>

namespace qv::test {

// Counts allocations and frees made by a thread while it is armed; every other call
// passes straight through, so the rest of the test executable is unaffected.
struct AllocationCounter {
    static std::atomic<long> allocations;
    static std::atomic<long> frees;
    static thread_local bool armed;
};

} // namespace qv::test
