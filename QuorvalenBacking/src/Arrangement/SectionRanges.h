#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <vector>

namespace qv {

/// The sections' level offsets as ranges per stem, a range running on while the next bar
/// keeps its level.
std::vector<BackingArrangement::SectionLevel> sectionLevels(const std::vector<ArrangedBar>& bars,
                                                            const std::vector<PlayedBar>& played,
                                                            std::int64_t endTick);

/// The chorus bars' ranges, joined where they meet.
std::vector<BackingArrangement::TickRange> chorusRanges(const std::vector<ArrangedBar>& bars,
                                                        const std::vector<SectionPlace>& places,
                                                        std::int64_t endTick);

} // namespace qv
