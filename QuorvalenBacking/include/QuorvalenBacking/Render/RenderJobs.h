#pragma once

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Render/Stems.h"
#include "QuorvalenBacking/Samples/RenderSources.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class StemCache;

namespace BackingRenderer {

/// Runs every job once on `threads` threads (the calling thread among them) and returns when
/// all have finished. A job that throws stops the jobs not yet started; its exception is
/// thrown on the calling thread.
void runJobs(std::vector<std::function<void()>>& jobs, int threads);

/// The stem of every group, rendered by one job per group, as a view of the whole song that
/// shares it with the cache, never changed. A group without a job has no samples: it is silent.
struct GroupStems {
    std::vector<StemView> groups{};
    double drumsBoost = 1;
    StemView drumsReference{};
    /// The guitar's peaks when its stem was rendered now, not found in the cache.
    std::optional<GuitarPeaks> guitarPeaks{};
};

/// Renders every group of `parts` into stems of `frames` frames, one job per group that has
/// its instrument and notes (the others stay null); every group but the bass goes through `cache` when
/// given (its hit count is reset first, and the entries of groups without a job are dropped
/// after), the bass never does; a bass the same on both sides is held as one channel. [render thread]
GroupStems renderGroupJobs(const ArrangedParts& parts, const RenderSources& sources, std::int64_t frames,
                           double sampleRate, float roomScale, StemCache* cache, int threads);

} // namespace BackingRenderer

} // namespace qv
