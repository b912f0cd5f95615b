#pragma once

namespace qv::test {

/// Counts heap allocations made on this thread while an instance lives; the test executable replaces
/// the global operator new to count them.
class AllocationGuard {
public:
    AllocationGuard();
    ~AllocationGuard();
    AllocationGuard(const AllocationGuard&) = delete;
    AllocationGuard& operator=(const AllocationGuard&) = delete;

    [[nodiscard]] int allocations() const;
};

} // namespace qv::test
