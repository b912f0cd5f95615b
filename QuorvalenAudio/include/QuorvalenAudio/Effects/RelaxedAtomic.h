#pragma once

#include <atomic>

namespace qv {

/// A parameter written by the main thread and read by the render thread without a lock. Reads and
/// writes are relaxed: a reader sees the old or the new value, never a torn one, and the processors
/// tolerate either on any buffer. [any thread]
template <typename T> class RelaxedAtomic {
public:
    constexpr RelaxedAtomic(T initial = T{}) noexcept : value_(initial) {}
    RelaxedAtomic(const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

    /// Returns the value stored, like `std::atomic`, so that assignments chain.
    T operator=(T value) noexcept
    {
        value_.store(value, std::memory_order_relaxed);
        return value;
    }
    operator T() const noexcept { return value_.load(std::memory_order_relaxed); }
    [[nodiscard]] T load() const noexcept { return value_.load(std::memory_order_relaxed); }

private:
    static_assert(std::atomic<T>::is_always_lock_free, "a render-thread parameter must be lock-free");
    std::atomic<T> value_;
};

} // namespace qv
