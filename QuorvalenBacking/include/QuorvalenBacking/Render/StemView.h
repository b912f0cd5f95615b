#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace qv {

/// A stretch of a stereo stem that is read, never written: `frames()` frames of `body` from
/// frame `offset` on, the first of them replaced by the view's own `head`. Views of one render
/// share its whole-song stems (and the stem cache does too) instead of copying them; a view
/// without a body is silence past its head.
class StemView {
public:
    StemView() = default;
    /// The whole stem, owned by the view. Implicit, so that a stem is a view of itself.
    StemView(Stem stem); // NOLINT(google-explicit-constructor)
    /// `frames` frames of `body` from `offset` on, the first `head.frames()` of them replaced
    /// by `head`. The head must not be longer than the view; frames past the body read 0.
    StemView(std::shared_ptr<const Stem> body, std::int64_t offset, std::int64_t frames, Stem head = {});

    /// `frames` frames of silence, with no samples held.
    static StemView silence(std::int64_t frames);

    std::int64_t frames() const { return frames_; }
    const Stem& head() const { return head_; }

    /// The sample of `channel` (0 left, 1 right) at `frame`; 0 outside the view.
    /// [audio thread: no allocation]
    float at(int channel, std::int64_t frame) const noexcept
    {
        if (frame < 0 || frame >= frames_)
            return 0.0f;
        const std::vector<float>& own = channel == 0 ? head_.left : head_.right;
        if (frame < static_cast<std::int64_t>(own.size()))
            return own[static_cast<std::size_t>(frame)];
        if (!body_)
            return 0.0f;
        const std::vector<float>& shared = channel == 0 ? body_->left : body_->right;
        const std::int64_t k = offset_ + frame;
        return k < static_cast<std::int64_t>(shared.size()) ? shared[static_cast<std::size_t>(k)] : 0.0f;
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

    /// Equal when both have the same frames and samples, however they are held.
    bool operator==(const StemView& other) const;

private:
    std::shared_ptr<const Stem> body_{};
    std::int64_t offset_ = 0;
    std::int64_t frames_ = 0;
    Stem head_{};
};

} // namespace qv
