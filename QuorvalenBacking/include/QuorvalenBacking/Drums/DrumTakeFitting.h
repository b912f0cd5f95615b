#pragma once

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include <optional>
#include <span>

namespace qv {

struct StandardMIDIFile;

/// What the take loader does to a take after reading it: a style's derivation, and fitting a
/// variant loop to its main take. All pure. [any thread]

/// The waltz take of a version: its bars of three beats, with its ending when it has one.
DrumPerformance waltzPerformance(const DrumVersion& waltz, const StandardMIDIFile& midi);
/// The loop's hits on the cross-stick, or without the snare strokes of velocity 90 or less;
/// the ending is kept as recorded.
DrumPerformance derive(const DrumPerformance& performance, DrumDerivation derivation);
/// The 80th-percentile velocity of a voice group (0 kick, 1 snare and cross-stick, 2 hi-hat,
/// 3 ride); none when the group has no hit.
std::optional<double> groupLevel(std::span<const DrumHit> hits, int group);
/// The variant with each group's velocities scaled toward the main take's level, by 0.6 to
/// 1.4; crashes and toms keep theirs. Without an ending of its own it takes the main one.
DrumPerformance matchingLevels(const DrumPerformance& variant, const DrumPerformance& main);
/// When the loop opens on a crash, the crash at its very end (which the next pass's opening
/// crash would double) is dropped; otherwise the performance comes back untouched.
DrumPerformance droppingLoopEndCrash(const DrumPerformance& performance);
/// A variant loop as it replaces the main take: its bars of four beats without an ending, its
/// closing crash dropped when it ends early, levelled against the main take (whose ending it
/// takes) and derived as the main take is.
DrumPerformance fittedVariant(const DrumVersion& variant, const StandardMIDIFile& midi,
                              const DrumPerformance& main, std::optional<DrumDerivation> derivation);

} // namespace qv
