#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qv {

/// A stretch of a stereo stem that is read, never written: `frames()` frames of `body` from
/// frame `offset` on, the first of them replaced by the view's own `head`. Views of one render
/// share its whole-song stems (and the stem cache does too) instead of copying them; a view
/// without a body is silence past its head. A mono body is one channel heard on both sides.
class StemView {
public:
    StemView() = default;
    /// The whole stem, owned by the view. Implicit, so that a stem is a view of itself.
    StemView(Stem stem); // NOLINT(google-explicit-constructor)
    /// `frames` frames of `body` from `offset` on, the first `head.frames()` of them replaced
    /// by `head`. The head must not be longer than the view; frames past the body read 0.
    StemView(std::shared_ptr<const Stem> body, std::int64_t offset, std::int64_t frames, Stem head = {});

    /// The same with a body of one channel, read into both sides.
    static StemView monoBody(std::shared_ptr<const std::vector<float>> body, std::int64_t offset,
                             std::int64_t frames, Stem head = {});
    /// `frames` frames of silence, with no samples held.
    static StemView silence(std::int64_t frames);

    /// `frames` frames of the view's body from `offset` on, shared, the first of them replaced
    /// by `head`; the view's own head is left out.
    StemView window(std::int64_t offset, std::int64_t frames, Stem head = {}) const;
    /// The same frames of the same body with `head` in place of the view's own head.
    StemView withHead(Stem head) const;

    std::int64_t frames() const { return frames_; }
    const Stem& head() const { return head_; }
    /// True when the body is held as one channel.
    bool mono() const { return channels_[0] != nullptr && channels_[0] == channels_[1]; }
    /// True when samples are held past the head.
    bool hasBody() const { return owner_ != nullptr; }

    /// The sample of `channel` (0 left, 1 right) at `frame`; 0 outside the view.
    /// [audio thread: no allocation]
    float at(int channel, std::int64_t frame) const noexcept
    {
        if (frame < 0 || frame >= frames_)
            return 0.0f;
        const std::vector<float>& own = channel == 0 ? head_.left : head_.right;
        if (frame < static_cast<std::int64_t>(own.size()))
            return own[static_cast<std::size_t>(frame)];
        const std::int64_t k = offset_ + frame;
        return k < bodyFrames_ ? channels_[channel == 0 ? 0 : 1][k] : 0.0f;
    }

    /// The samples of one channel in the order they play: the head's, then the body's. Their
    /// lengths may sum to less than `frames()`, the rest being silence.
    std::array<std::span<const float>, 2> pieces(int channel) const;

    /// Adds `gain` times frames `from` … `from + count` of the view into `left` and `right`
    /// (each `count` long), in frame order.
    void addTo(std::span<float> left, std::span<float> right, std::int64_t from, float gain) const;

    /// True when every sample is 0.
    bool silent() const;
    /// The view's samples in a stem of its own.
    Stem copy() const;
    /// Frames from max(from, 0) up to min(to, frames()) of one side (0 left, 1 right); `from` must not lie
    /// past `to`.
    std::vector<float> channel(int side, std::int64_t from, std::int64_t to) const;
    /// Both channels of those frames.
    Stem slice(std::int64_t from, std::int64_t to) const;

    /// Equal when both have the same frames and samples, however they are held.
    bool operator==(const StemView& other) const;

private:
    StemView(std::shared_ptr<const void> owner, std::array<const float*, 2> channels, std::int64_t bodyFrames,
             std::int64_t offset, std::int64_t frames, Stem head);

    // The samples are read through the body's own channel pointers, which the owner keeps alive:
    // a read costs no indirection through the shared stem.
    std::shared_ptr<const void> owner_{};
    std::array<const float*, 2> channels_{};
    std::int64_t bodyFrames_ = 0;
    std::int64_t offset_ = 0;
    std::int64_t frames_ = 0;
    Stem head_{};
};

} // namespace qv
