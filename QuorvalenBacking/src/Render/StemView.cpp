/*
 * Presents a stretch of shared samples as a two-channel stem without copying them. An owned head
 * stands in for the opening frames, the shared body continues behind it, and silence fills the
 * rest up to frames_. This layout is resolved in pieces(), and mixing, copying, the silence test
 * and comparison all walk its two spans. The channels are raw pointers, so owner_ must keep their
 * samples alive as long as the view.
 */
#include "QuorvalenBacking/Render/StemView.h"

#include <algorithm>

namespace qv {

// Both pointers in channels must reach bodyFrames samples. Without an owner the body counts as 0
// frames, so null pointers are not read.
StemView::StemView(std::shared_ptr<const void> owner, std::array<const float*, 2> channels,
                   std::int64_t bodyFrames, std::int64_t offset, std::int64_t frames, Stem head)
    : owner_(std::move(owner)), channels_(channels), bodyFrames_(owner_ ? bodyFrames : 0),
      offset_(std::max<std::int64_t>(offset, 0)), frames_(std::max<std::int64_t>(frames, 0)),
      head_(std::move(head))
{
    // Keeps the head no longer than the view, so the spans from pieces() together never exceed
    // frames_.
    if (head_.frames() > frames_)
        head_ = head_.slice(0, frames_);
}

StemView::StemView(Stem stem) : frames_(stem.frames())
{
    // The length already sits in frames_, because the stem is moved away in this call. An empty
    // stem leaves the view without a body.
    if (!stem.empty())
        *this = StemView(std::make_shared<const Stem>(std::move(stem)), 0, frames_);
}

// The body is copied into the first argument, not moved: the other arguments read it too, and
// their order of evaluation is not fixed.
StemView::StemView(std::shared_ptr<const Stem> body, std::int64_t offset, std::int64_t frames, Stem head)
    : StemView(body, body ? std::array{body->left.data(), body->right.data()} : std::array<const float*, 2>{},
               body ? body->frames() : 0, offset, frames, std::move(head))
{
}

StemView StemView::monoBody(std::shared_ptr<const std::vector<float>> body, std::int64_t offset,
                            std::int64_t frames, Stem head)
{
    // Read before the move below takes the pointer away. Both channels then point at the same
    // samples, so one vector serves left and right.
    const float* samples = body ? body->data() : nullptr;
    const auto size = body ? static_cast<std::int64_t>(body->size()) : 0;
    return {std::move(body), {samples, samples}, size, offset, frames, std::move(head)};
}

StemView StemView::silence(std::int64_t frames)
{
    // With no body and no head, pieces() is empty and the whole length reads as zero without any
    // samples being allocated.
    return StemView(nullptr, 0, frames);
}

// The offset counts from the start of the body, not from this view's own offset, and this view's
// head is not carried over.
StemView StemView::window(std::int64_t offset, std::int64_t frames, Stem head) const
{
    return {owner_, channels_, bodyFrames_, offset, frames, std::move(head)};
}

StemView StemView::withHead(Stem head) const
{
    return {owner_, channels_, bodyFrames_, offset_, frames_, std::move(head)};
}

// The spans point into this view's head and the shared body, so they must not be used after the
// view is gone or changed.
std::array<std::span<const float>, 2> StemView::pieces(int channel) const
{
    const std::vector<float>& own = channel == 0 ? head_.left : head_.right;
    std::array<std::span<const float>, 2> out{std::span<const float>(own), {}};
    // The head covers body frames instead of pushing them back. With offset 100, 50 frames, a
    // 120-frame body and a 10-frame head, the body span is 110 to 120, and the last 30 frames of
    // the view are silence.
    const std::int64_t begin = std::min(offset_ + head_.frames(), bodyFrames_);
    const std::int64_t end = std::min(offset_ + frames_, bodyFrames_);
    if (begin < end)
        out[1] = std::span<const float>(channels_[channel == 0 ? 0 : 1] + begin,
                                        static_cast<std::size_t>(end - begin));
    return out;
}

// Frame `from` of the view lands on index 0 of the buffers, and only as many frames as the shorter
// buffer holds are touched. A negative `from` leaves the first frames as they were.
void StemView::addTo(std::span<float> left, std::span<float> right, std::int64_t from, float gain) const
{
    const auto count = static_cast<std::int64_t>(std::min(left.size(), right.size()));
    for (int channel = 0; channel < 2; ++channel) {
        std::span<float> into = channel == 0 ? left : right;
        std::int64_t start = 0; // frame of the view where the piece begins
        for (const std::span<const float> piece : pieces(channel)) {
            // With `from` 8, 6-frame buffers and a 10-frame head, the head fills indexes 0 and 1
            // and the body fills 2 to 5.
            const std::int64_t first = std::max(from, start);
            const std::int64_t last = std::min(from + count, start + static_cast<std::int64_t>(piece.size()));
            for (std::int64_t j = first; j < last; ++j)
                into[static_cast<std::size_t>(j - from)] += gain * piece[static_cast<std::size_t>(j - start)];
            start += static_cast<std::int64_t>(piece.size());
        }
    }
}

// Frames beyond the pieces are silent by construction and need no test, so a view without frames
// is silent.
bool StemView::silent() const
{
    const auto quiet = [](float x) { return x == 0.0f; };
    for (int channel = 0; channel < 2; ++channel) {
        for (const std::span<const float> piece : pieces(channel)) {
            if (!std::all_of(piece.begin(), piece.end(), quiet))
                return false;
        }
    }
    return true;
}

std::vector<float> StemView::channel(int side, std::int64_t from, std::int64_t to) const
{
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min(to, frames_);
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(last - first, 0)));
    std::int64_t start = 0; // frame of the view where the piece begins
    for (const std::span<const float> piece : pieces(side)) {
        const auto size = static_cast<std::int64_t>(piece.size());
        // Turns view frames into positions inside this piece. For frames 5 to 30 over two pieces
        // of 10, the first gives its samples 5 to 9 and the second all 10.
        const std::int64_t begin = std::clamp(first - start, std::int64_t{0}, size);
        const std::int64_t end = std::clamp(last - start, std::int64_t{0}, size);
        out.insert(out.end(), piece.begin() + begin, piece.begin() + end);
        start += size;
    }
    // Adds the silence behind the pieces: in that example 15 samples were copied and 10 zeros
    // follow, provided the view has at least 30 frames.
    out.resize(static_cast<std::size_t>(std::max<std::int64_t>(last - first, 0)), 0.0f);
    return out;
}

Stem StemView::slice(std::int64_t from, std::int64_t to) const
{
    return {channel(0, from, to), channel(1, from, to)};
}

Stem StemView::copy() const
{
    return slice(0, frames_);
}

namespace {

// One channel of a view read in runs: its pieces in order, then silence to the view's end.
class ChannelRuns {
public:
    explicit ChannelRuns(std::array<std::span<const float>, 2> pieces) : pieces_(pieces) { skipEmpty(); }

    // The samples from here on in the current run, or nullptr in the silence past the pieces.
    const float* data() const { return piece_ < pieces_.size() ? pieces_[piece_].data() + at_ : nullptr; }
    // How many frames the current run still holds; `rest` in the silence.
    std::size_t runFrames(std::size_t rest) const
    {
        return piece_ < pieces_.size() ? pieces_[piece_].size() - at_ : rest;
    }
    // `count` must not exceed runFrames(), because skipEmpty() tests for the exact end of a piece
    // and would miss a position beyond it. In the silence there is nothing to move.
    void advance(std::size_t count)
    {
        if (piece_ < pieces_.size()) {
            at_ += count;
            skipEmpty();
        }
    }

private:
    void skipEmpty()
    {
        // Afterwards at_ lies inside a piece that still has samples, or the pieces are over. A run
        // of 0 frames would keep the loop in operator== from ever ending.
        while (piece_ < pieces_.size() && at_ == pieces_[piece_].size()) {
            ++piece_;
            at_ = 0;
        }
    }

    std::array<std::span<const float>, 2> pieces_;
    std::size_t piece_ = 0;
    std::size_t at_ = 0;
};

// Equal runs of `count` samples, either of which may be silence (nullptr).
bool sameRun(const float* a, const float* b, std::size_t count)
{
    if (a != nullptr && b != nullptr)
        return std::equal(a, a + count, b);
    // At most one side holds samples here. Two silent runs are equal, and a held run equals
    // silence only when every sample in it is zero.
    const float* held = a != nullptr ? a : b;
    return held == nullptr || std::all_of(held, held + count, [](float sample) { return sample == 0.0f; });
}

} // namespace

// Compares what is heard, not how it is stored: a view with a head equals one that has the same
// samples in its body.
bool StemView::operator==(const StemView& other) const
{
    if (frames_ != other.frames_)
        return false;
    for (int channel = 0; channel < 2; ++channel) {
        ChannelRuns mine(pieces(channel));
        ChannelRuns theirs(other.pieces(channel));
        for (auto rest = static_cast<std::size_t>(frames_); rest > 0;) {
            // Stops at the nearest boundary of either view, so each comparison stays within one
            // run on both sides. Pieces of 10 and 40 against a single piece of 50 give runs of 10
            // and 40.
            const std::size_t count = std::min({mine.runFrames(rest), theirs.runFrames(rest), rest});
            if (!sameRun(mine.data(), theirs.data(), count))
                return false;
            mine.advance(count);
            theirs.advance(count);
            rest -= count;
        }
    }
    return true;
}

} // namespace qv
