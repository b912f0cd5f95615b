#pragma once

#include "QuorvalenBacking/Chart/SectionEnums.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"
#include "QuorvalenBacking/Percussion/PercussionNote.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

/// What the arranger decides for each played bar, asked by the bar's index. Left as they
/// are, the answers describe a silent part: one section, no instruments allowed.
struct PercussionBarQueries {
    /// True for the first bar and every bar that begins a section.
    std::function<bool(std::int64_t)> entersSection = [](std::int64_t bar) { return bar == 0; };
    std::function<bool(std::int64_t)> plays = [](std::int64_t) { return true; };
    /// The bar's kit when its section or the sound settings name one; none: the style's.
    std::function<std::optional<PercussionKit>(std::int64_t)> kit = [](std::int64_t) {
        return std::optional<PercussionKit>{};
    };
    std::function<bool(std::int64_t)> isRich = [](std::int64_t) { return false; };
    std::function<SectionEnergy(std::int64_t)> energy = [](std::int64_t) { return SectionEnergy::normal; };
    /// The instruments allowed to sound in the bar.
    std::function<PercussionInstrumentSet(std::int64_t)> instruments = [](std::int64_t) {
        return PercussionInstrumentSet{};
    };
    /// The instruments the user chose explicitly for the bar.
    std::function<PercussionInstrumentSet(std::int64_t)> chosenInstruments = [](std::int64_t) {
        return PercussionInstrumentSet{};
    };
};

/// Everything the percussion part is written from.
struct PercussionRequest {
    std::vector<ArrangedBar> bars{};
    BackingStyle style{};
    std::int64_t division = 480;
    std::int64_t endTick = 0;
    std::uint64_t seed = 0;
    double tempo = 120;
    /// Where the off-beat eighth falls in the beat; 0.5 is straight.
    double swing = 0.5;
    PercussionBarQueries queries{};
};

/// The percussion part in tick order: each playing bar's kit pattern, its rich layer and
/// fills, and the patterns of the instruments added beyond the kit, humanised from one
/// seeded stream; the same request always gives the same notes. [any thread]
std::vector<PercussionNote> composePercussionPart(const PercussionRequest& request);

} // namespace qv
