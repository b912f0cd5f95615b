#pragma once

#include "QuorvalenBacking/Drums/DrumPerformance.h"

/// The fill bar a take gets when it holds none of its own. Pure. [any thread]
namespace qv::DrumFill {

/// Whether the groove analysis finds fill bars in the performance.
bool hasFillBars(const DrumPerformance& performance);
/// The performance with one more bar: the start of its last bar again, then a snare-and-tom
/// fill over the last two pulses at the loudness of the take's snare, in sixteenths or, for
/// a take swung in triplets, in triplets. Unchanged when the take has fill bars already.
DrumPerformance addingFillBar(const DrumPerformance& performance);

} // namespace qv::DrumFill
