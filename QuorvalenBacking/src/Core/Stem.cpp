#include "QuorvalenBacking/Core/Stem.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>

namespace qv {

namespace {

// Channels of whole-song stems are tens of megabytes, written in full soon after they are made.
// Backed by huge pages they cost one page fault per 2 MiB instead of one per 4 KiB, which is
// most of their cost where faults are slow; the advice is only a hint and may be ignored.
constexpr std::size_t hugePage = std::size_t{2} * 1024 * 1024;

std::vector<float> zeroedChannel(std::size_t count)
{
    std::vector<float> channel;
    channel.reserve(count);
    const std::size_t bytes = count * sizeof(float);
    if (bytes >= 2 * hugePage) {
        const auto start = reinterpret_cast<std::uintptr_t>(channel.data());
        const std::uintptr_t first = (start + hugePage - 1) / hugePage * hugePage;
        const std::uintptr_t last = (start + bytes) / hugePage * hugePage;
        if (first < last)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    channel.resize(count, 0.0f);
    return channel;
}

} // namespace

Stem Stem::silence(std::int64_t frames)
{
    return {silentChannel(frames), silentChannel(frames)};
}

std::vector<float> Stem::silentChannel(std::int64_t frames)
{
    return zeroedChannel(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)));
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
    const std::int64_t last = std::min(start + source.frames(), frames());
    for (std::int64_t j = first; j < last; ++j) {
        left[static_cast<std::size_t>(j)] += gain * source.left[static_cast<std::size_t>(j - start)];
        right[static_cast<std::size_t>(j)] += gain * source.right[static_cast<std::size_t>(j - start)];
    }
}

void Stem::addChannelAt(std::vector<float>& into, const std::vector<float>& source, std::int64_t start,
                        float gain)
{
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    const std::int64_t last =
        std::min(start + static_cast<std::int64_t>(source.size()), static_cast<std::int64_t>(into.size()));
    for (std::int64_t j = first; j < last; ++j)
        into[static_cast<std::size_t>(j)] += gain * source[static_cast<std::size_t>(j - start)];
}

} // namespace qv
