#include "QuorvalenBacking/Render/StemView.h"

#include <algorithm>

namespace qv {

StemView::StemView(Stem stem) : frames_(stem.frames())
{
    if (!stem.empty())
        body_ = std::make_shared<const Stem>(std::move(stem));
}

StemView::StemView(std::shared_ptr<const Stem> body, std::int64_t offset, std::int64_t frames, Stem head)
    : body_(std::move(body)), offset_(std::max<std::int64_t>(offset, 0)),
      frames_(std::max<std::int64_t>(frames, 0)), head_(std::move(head))
{
    if (head_.frames() > frames_)
        head_ = head_.slice(0, frames_);
}

StemView StemView::silence(std::int64_t frames)
{
    return StemView(nullptr, 0, frames);
}

std::array<std::span<const float>, 2> StemView::pieces(int channel) const
{
    const std::vector<float>& own = channel == 0 ? head_.left : head_.right;
    std::array<std::span<const float>, 2> out{std::span<const float>(own), {}};
    if (body_) {
        const std::vector<float>& shared = channel == 0 ? body_->left : body_->right;
        const auto size = static_cast<std::int64_t>(shared.size());
        const std::int64_t begin = std::min(offset_ + head_.frames(), size);
        const std::int64_t end = std::min(offset_ + frames_, size);
        if (begin < end)
            out[1] = std::span<const float>(shared).subspan(static_cast<std::size_t>(begin),
                                                            static_cast<std::size_t>(end - begin));
    }
    return out;
}

void StemView::addTo(std::span<float> left, std::span<float> right, std::int64_t from, float gain) const
{
    const auto count = static_cast<std::int64_t>(std::min(left.size(), right.size()));
    for (int channel = 0; channel < 2; ++channel) {
        std::span<float> into = channel == 0 ? left : right;
        std::int64_t start = 0; // frame of the view where the piece begins
        for (const std::span<const float> piece : pieces(channel)) {
            const std::int64_t first = std::max(from, start);
            const std::int64_t last = std::min(from + count, start + static_cast<std::int64_t>(piece.size()));
            for (std::int64_t j = first; j < last; ++j)
                into[static_cast<std::size_t>(j - from)] += gain * piece[static_cast<std::size_t>(j - start)];
            start += static_cast<std::int64_t>(piece.size());
        }
    }
}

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

Stem StemView::copy() const
{
    Stem out;
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<float>& into = channel == 0 ? out.left : out.right;
        into.reserve(static_cast<std::size_t>(frames_));
        for (const std::span<const float> piece : pieces(channel))
            into.insert(into.end(), piece.begin(), piece.end());
        into.resize(static_cast<std::size_t>(frames_), 0.0f);
    }
    return out;
}

bool StemView::operator==(const StemView& other) const
{
    if (frames_ != other.frames_)
        return false;
    for (int channel = 0; channel < 2; ++channel) {
        for (std::int64_t j = 0; j < frames_; ++j) {
            if (at(channel, j) != other.at(channel, j))
                return false;
        }
    }
    return true;
}

} // namespace qv
