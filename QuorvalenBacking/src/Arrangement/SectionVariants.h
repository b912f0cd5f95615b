#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <optional>
#include <vector>

namespace qv {

/// What arranging the song again takes, besides another style, take or options.
struct VariantRequest {
    const ChordChart& chart;
    const DrumPerformance& take;
    const std::optional<DrumPerformance>& waltzTake;
    const BackingArrangement::Options& options;
    const DrumFillLibrary* fills;
    const std::vector<PlayedBar>& played;
};

/// When sections play other drum versions of the style's first take file, the song's drums
/// in the style's first version; none otherwise or when that arrangement fails.
std::optional<std::vector<DrumHit>> referenceDrums(const BackingArrangement& arrangement,
                                                   const VariantRequest& request);

/// Sections asking for other play choices take their drums, keys and guitar from the song
/// arranged with those choices, cut at their run's end; the guitar drive switches over the
/// sections that change it.
void applySectionVariants(BackingArrangement& arrangement, const VariantRequest& request);

} // namespace qv
