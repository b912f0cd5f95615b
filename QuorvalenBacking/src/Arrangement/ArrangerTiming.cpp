/*
 * Turns bar positions and library ticks into song ticks, finds the chord segment at a tick, and
 * brings velocities into MIDI range. The functions hold no state; fillLanding places each hit
 * through placeFillHit, which finishes with clampedVelocity.
 */
#include "Arrangement/ArrangerTiming.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::optional<std::size_t> segmentIndex(std::int64_t tick, const std::vector<ChordSegment>& segments)
{
    // The search stops at the first segment starting after the tick, so the answer is the one
    // before it: starts 0, 480, 480 with tick 480 give index 2.
    const auto after =
        std::upper_bound(segments.begin(), segments.end(), tick,
                         [](std::int64_t t, const ChordSegment& segment) { return t < segment.start; });
    if (after == segments.begin()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(after - segments.begin()) - 1;
}

std::int64_t tickOfBeat(std::int64_t barStart, std::int64_t ticksPerPulse, double position, double swing)
{
    const double whole = std::floor(position);
    double fraction = position - whole;
    // Only the middle moves: with 480 ticks per pulse and a swing of 0.66, position 1.5 lands at
    // 797, while 1.25 stays at 600.
    if (std::abs(fraction - 0.5) < 1e-9) {
        fraction = swing;
    }
    return barStart
           + static_cast<std::int64_t>(std::round(static_cast<double>(ticksPerPulse) * (whole + fraction)));
}

std::uint8_t clampedVelocity(double velocity)
{
    return static_cast<std::uint8_t>(std::clamp(std::round(velocity), 1.0, 127.0));
}

// Multiplying before dividing keeps the precision: tick 120 of a 480 division fill becomes 240 in
// a 960 division song.
DrumHit placeFillHit(const DrumHit& hit, const LibraryFill& fill, std::int64_t offset, std::int64_t division,
                     double velocityScale)
{
    // A fill read without a division is taken at one tick per beat rather than divided by zero.
    const std::int64_t tick = offset + hit.tick * division / std::max<std::int64_t>(1, fill.division);
    return DrumHit::struck(tick, hit.note, hit.voice, clampedVelocity(hit.velocity * velocityScale));
}

std::vector<DrumHit> fillLanding(const LibraryFill& fill, std::int64_t nextBarStart, std::int64_t division,
                                 double velocityScale)
{
    std::vector<DrumHit> hits;
    hits.reserve(fill.landing.size());
    for (const DrumHit& hit : fill.landing) {
        hits.push_back(placeFillHit(hit, fill, nextBarStart, division, velocityScale));
    }
    return hits;
}

std::int64_t snareMedianVelocity(const std::vector<DrumHit>& hits)
{
    std::vector<std::int64_t> velocities;
    for (const DrumHit& hit : hits) {
        if (hit.voice == DrumVoice::snare) {
            velocities.push_back(hit.velocity);
        }
    }
    if (velocities.empty()) {
        return 100;
    }
    // Four snares at 80, 90, 100 and 110 give index 2, so 100.
    std::sort(velocities.begin(), velocities.end());
    return velocities[velocities.size() / 2];
}

} // namespace qv
