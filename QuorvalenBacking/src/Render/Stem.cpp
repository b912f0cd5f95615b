/*
 * Builds and combines two-channel sample buffers. Frame ranges are clamped before any index is
 * formed, so a negative start or an end past the last frame shortens the work.
 */
#include "QuorvalenBacking/Render/Stem.h"

#include <algorithm>

namespace qv {

Stem Stem::silence(std::int64_t frames)
{
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(frames, 0));
    return {std::vector<float>(count, 0.0f), std::vector<float>(count, 0.0f)};
}

Stem Stem::slice(std::int64_t from, std::int64_t to) const
{
    const std::int64_t begin = std::max<std::int64_t>(from, 0);
    const std::int64_t end = std::min(to, frames());
    if (begin == 0 && end == frames())
        return *this;
    if (begin >= end)
        return {};
    return {std::vector<float>(left.begin() + begin, left.begin() + end),
            std::vector<float>(right.begin() + begin, right.begin() + end)};
}

void Stem::addAt(const Stem& source, std::int64_t start, float gain)
{
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    // A 100-frame source placed at -30 in a 50-frame stem adds its frames 30 to 79 to frames 0 to
    // 49; what sticks out on either side is dropped.
    const std::int64_t last = std::min(start + source.frames(), frames());
    for (std::int64_t j = first; j < last; ++j) {
        left[static_cast<std::size_t>(j)] += gain * source.left[static_cast<std::size_t>(j - start)];
        right[static_cast<std::size_t>(j)] += gain * source.right[static_cast<std::size_t>(j - start)];
    }
}

} // namespace qv
