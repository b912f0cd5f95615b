#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv::GuitarVoicer {

/// The muted up-stroke a phrase may end on, half a beat before the bar line of a bar of
/// `beats` beats.
GuitarHit ghostScratch(int beats);

/// The rhythm guitar's phrase-aware touches on one bar's `hits` (beats from the bar's start):
/// the last bar of a phrase may hold its last early chord to the bar line or end on a ghost
/// scratch, the middle bar of a long phrase may take a ghost scratch, and one bar per phrase may
/// turn a plain triad into a suspended chord that resolves at the next stroke. `bar` is the
/// played bar's index, `changes` the beats at which the bar's chords begin (0 first), `chord`
/// the bar's chord. The choices are stable draws keyed by the bar or its phrase. Without an
/// analysis or with fewer than two hits, the hits come back as they were; otherwise sorted by
/// beat. [any thread]
std::vector<GuitarHit> phraseTouches(std::vector<GuitarHit> hits, std::int64_t bar,
                                     const std::optional<SongAnalysis::Bar>& analysis,
                                     const std::vector<double>& changes, int beats,
                                     const std::optional<ChordTones>& chord);

} // namespace qv::GuitarVoicer
