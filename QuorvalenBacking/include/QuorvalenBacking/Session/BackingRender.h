#pragma once

#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Render/PreparedBacking.h"
#include "QuorvalenBacking/Session/BackingRequest.h"
#include "QuorvalenBacking/Session/BassNoteTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// A finished render as the session installs it: the stems and the timing tables that the
/// transport, the track screen and the bass views read.
struct BackingRender {
    BackingRequest request{};
    PreparedBacking prepared{};
    /// Start of every arranged bar in seconds from the song start; count-in bars are negative.
    std::vector<double> barStarts{};
    /// For every played bar of the chart, the written bar it comes from.
    std::vector<std::int64_t> barSources{};
    double countInSeconds = 0;
    /// One pass of the song, count-in excluded.
    double loopSeconds = 0;
    std::vector<std::string> unreadSymbols{};
    /// The bass stem was played from a bass snapshot.
    bool hasBass = false;
    /// Ordered by start.
    std::vector<BassNoteTime> bassNotes{};
    /// The groups that had notes but no instrument: the rest played without them.
    std::vector<BackingRenderer::Group> missingSounds{};

    /// The timing tables of `arrangement`, rendered as `prepared` from `request`. [any thread]
    static BackingRender make(BackingRequest request, const BackingArrangement& arrangement,
                              PreparedBacking prepared, bool hasBass);
};

} // namespace qv
