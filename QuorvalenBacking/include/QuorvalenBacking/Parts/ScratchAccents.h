#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Catalogue/StyleKind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>

namespace qv {

/// Sixteenths of a 4/4 bar (0 = beat one, 15 = the last) on which a scratch-guitar bar plays
/// an accented chord instead of a muted scratch.
using ScratchAccents = std::set<int>;

/// The six accent sets of disco or funk; none for any other style.
std::optional<std::array<ScratchAccents, 6>> scratchAccentSets(std::optional<StyleKind> style);

/// The accents of played bar `bar`: one set per phrase, the second half of a phrase may move
/// on to the next set, and the phrase's last bar also accents its last sixteenth. Without an
/// analysis of the bar, phrases are four bars long. None for styles without accent sets.
/// [any thread]
std::optional<ScratchAccents> styleScratchAccents(std::optional<StyleKind> style, std::int64_t bar,
                                                  const std::optional<SongAnalysis::Bar>& analysis);

} // namespace qv
