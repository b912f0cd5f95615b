#pragma once

#include "Arrangement/DrumGrooves.h"

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Drums/DrumFillLibrary.h"
#include "QuorvalenBacking/Drums/DrumHit.h"

#include <cstdint>
#include <vector>

namespace qv {

/// The bars of the song laid out on the tick line with the drums placed under them.
struct DrumTimeline {
    std::vector<ArrangedBar> bars{};
    std::vector<DrumHit> hits{};
    /// Per bar: the drums play a fill there.
    std::vector<bool> fills{};
    std::int64_t endTick = 0;
};

/// Lays the played bars out from `songStart`: each bar plays the next take bar of its groove
/// (fill bars at phrase ends and fill marks), a library fill where one is wished, stop hits,
/// landings and crashes. Throws `ArrangementError` for a meter without a groove.
DrumTimeline layDrums(const std::vector<PlayedBar>& played, const std::vector<bool>& phraseEnds,
                      std::int64_t songStart, DrumGrooves& grooves, const DrumFillLibrary* fills,
                      std::int64_t snareMedian);

} // namespace qv
