#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace qv {

// A fixed-capacity single-producer single-consumer ring of plain values. Push and pop
// never allocate, lock or wait, so one side may be the audio thread. [any thread: one
// producer thread and one consumer thread]
template <typename T, std::size_t Capacity> class SpscRing {
    static_assert(std::is_trivially_copyable_v<T>, "ring values are copied as plain data");
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

public:
    // [producer thread] False when the ring is full; the value is not stored.
    bool push(const T& value) noexcept
    {
        const auto tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity)
            return false;
        slots_[tail & (Capacity - 1)] = value;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // [consumer thread] False when the ring is empty.
    bool pop(T& value) noexcept
    {
        const auto head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return false;
        value = slots_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // [any thread] An estimate: exact only when the other side is idle.
    std::size_t size() const noexcept
    {
        return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire);
    }

    static constexpr std::size_t capacity() { return Capacity; }

private:
    std::array<T, Capacity> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

} // namespace qv
