#pragma once

#include <cstdint>
#include <span>

namespace qv {

/// A room running fully wet over a bus handed over block by block, its sound added to a pair as
/// long as the song. The blocks come in order, back to back from frame 0. [one thread at a time]
class RoomStream {
public:
    virtual ~RoomStream() = default;

    /// Adds the room of the bus's block that starts at frame `at` into `left` and `right`, the
    /// song's whole pair; the room of the block's last frame may wait for the next block.
    virtual void add(std::span<const float> busLeft, std::span<const float> busRight, std::int64_t at,
                     std::span<float> left, std::span<float> right) = 0;
    /// Adds what still waits, once the last block is in.
    virtual void finish(std::span<float> left, std::span<float> right) = 0;
};

} // namespace qv
