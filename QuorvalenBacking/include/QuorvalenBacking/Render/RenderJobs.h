#pragma once

#include "QuorvalenBacking/Render/ArrangedParts.h"
#include "QuorvalenBacking/Render/RenderSources.h"
#include "QuorvalenBacking/Render/Stems.h"

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class StemCache;

namespace BackingRenderer {

/// Runs every job once on `threads` threads (the calling thread among them) and returns when
/// all have finished.
void runJobs(std::vector<std::function<void()>>& jobs, int threads);

/// The stems of every group but the bass, rendered by one job per group through the cache.
struct GroupStems {
    std::vector<Stem> groups{};
    double drumsBoost = 1;
    std::optional<Stem> drumsReference{};
};

/// Renders every group of `parts` into stems of `frames` frames, one job per group that has
/// its instrument and notes; every group but the bass goes through `cache` when
/// given (its hit count is reset first), the bass never does. [render thread]
GroupStems renderGroupJobs(const ArrangedParts& parts, const RenderSources& sources, std::int64_t frames,
                           double sampleRate, float roomScale, StemCache* cache, int threads);

} // namespace BackingRenderer

} // namespace qv
