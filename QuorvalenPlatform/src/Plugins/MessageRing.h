#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {

// Variable-sized messages between one producer and one consumer thread, in a ring of bytes allocated
// once. A message that does not fit whole is refused. Never locks or allocates after construction.
class MessageRing {
public:
    explicit MessageRing(std::size_t capacity) : bytes_(capacity) {}

    // [producer thread]
    bool push(const void* data, std::uint32_t size) noexcept
    {
        const auto head = head_.load(std::memory_order_acquire);
        const auto tail = tail_.load(std::memory_order_relaxed);
        if (bytes_.size() - (tail - head) < sizeof(size) + size)
            return false;
        copyIn(tail, &size, sizeof(size));
        copyIn(tail + sizeof(size), data, size);
        tail_.store(tail + sizeof(size) + size, std::memory_order_release);
        return true;
    }

    // [consumer thread] Copies the next message into `out` (at most `capacity` bytes) and returns its
    // size; 0 when the ring is empty. A message larger than `capacity` is dropped.
    std::uint32_t pop(void* out, std::uint32_t capacity) noexcept
    {
        const auto head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return 0;
        std::uint32_t size = 0;
        copyOut(head, &size, sizeof(size));
        if (size <= capacity)
            copyOut(head + sizeof(size), out, size);
        head_.store(head + sizeof(size) + size, std::memory_order_release);
        return size <= capacity ? size : 0;
    }

private:
    void copyIn(std::size_t position, const void* data, std::size_t size) noexcept
    {
        const auto* source = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            bytes_[(position + i) % bytes_.size()] = source[i];
    }
    void copyOut(std::size_t position, void* data, std::size_t size) const noexcept
    {
        auto* target = static_cast<unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            target[i] = bytes_[(position + i) % bytes_.size()];
    }

    std::vector<unsigned char> bytes_;
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

} // namespace qv
