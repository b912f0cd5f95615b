#pragma once

#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Drums/LibraryFill.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

/// The last segment that has started at `tick` (the later one of two with the same start);
/// none before the first. Expects segments in start order.
std::optional<std::size_t> segmentIndex(std::int64_t tick, const std::vector<ChordSegment>& segments);

/// The tick of a position in pulses from the bar start; the exact middle of a pulse falls at
/// the groove's swing ratio instead.
std::int64_t tickOfBeat(std::int64_t barStart, std::int64_t ticksPerPulse, double position, double swing);

/// One hit of a library fill placed in the song: `offset` ticks plus its own tick converted
/// from the fill's division, its velocity scaled to the groove's loudness.
DrumHit placeFillHit(const DrumHit& hit, const LibraryFill& fill, std::int64_t offset, std::int64_t division,
                     double velocityScale);

/// A library fill's landing, placed on the bar after the fill bar and scaled to the groove's
/// loudness.
std::vector<DrumHit> fillLanding(const LibraryFill& fill, std::int64_t nextBarStart, std::int64_t division,
                                 double velocityScale);

/// The upper middle of the snare velocities; 100 without snares.
std::int64_t snareMedianVelocity(const std::vector<DrumHit>& hits);

/// A velocity rounded to the nearest whole number, halves away from zero, and held to 1…127.
std::uint8_t clampedVelocity(double velocity);

} // namespace qv
