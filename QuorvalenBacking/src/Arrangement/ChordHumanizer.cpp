/*
 * Pulls chord starts toward the drummer's measured timing and gives each note its own delay and
 * velocity. Both public methods go through followingDrummer and hold the start at floor_ or later.
 * They draw from the caller's generator, so changing the number or order of draws alters
 * everything drawn afterwards.
 */
#include "Arrangement/ChordHumanizer.h"

#include "Arrangement/ArrangerTiming.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::int64_t ChordHumanizer::followingDrummer(std::int64_t tick, const ArrangedBar& bar)
{
    if (humanize_.followDrummer <= 0) {
        return tick;
    }
    const DrumPerformance* performance = performances_(bar.meter);
    if (performance == nullptr) {
        return tick;
    }
    const auto key =
        std::tuple(bar.meter.numerator, bar.meter.denominator, bar.meter.pulses, bar.meter.pulseDivisor);
    // Each meter is analyzed once and then reused, so a later change of its drum loop would go
    // unnoticed.
    auto found = analyses_.find(key);
    if (found == analyses_.end()) {
        found = analyses_.emplace(key, GrooveAnalysis::analyze(*performance)).first;
    }
    const GrooveAnalysis& analysis = found->second;
    if (analysis.slots.empty()) {
        return tick;
    }
    // With a division of 480 and 4 slots per beat a slot lasts 120 ticks: a chord 250 ticks into
    // the bar rounds to slot 2.
    const double ticksPerSlot =
        static_cast<double>(performance->division) / static_cast<double>(analysis.slotsPerBeat);
    const auto slot =
        static_cast<std::int64_t>(std::round(static_cast<double>(tick - bar.start) / ticksPerSlot));
    const auto count = static_cast<std::int64_t>(analysis.slots.size());
    const std::int64_t index = slot % count;
    // The remainder keeps the sign of the slot, so a tick before the bar can give a negative
    // index; it stays unshifted.
    if (index < 0) {
        return tick;
    }
    const GrooveAnalysis::Slot& at = analysis.slots[static_cast<std::size_t>(index)];
    // A slot needs at least four hits before its mean offset counts.
    if (at.hits <= 3) {
        return tick;
    }
    return tick + static_cast<std::int64_t>(std::round(humanize_.followDrummer * at.meanOffset));
}

ChordHumanizer::Played ChordHumanizer::chord(const std::vector<int>& notes, std::uint8_t velocity,
                                             std::int64_t tick, const ArrangedBar& bar, CompingRandom& random)
{
    Played played;
    played.tick = std::max(floor_, followingDrummer(tick, bar));
    const std::size_t count = notes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double timing = random.next();
        const double seconds =
            static_cast<double>(i) * humanize_.strumSeconds + timing * humanize_.strumJitterSeconds;
        // Jitter may not place a note before the chord's start.
        played.offsets.push_back(std::max<std::int64_t>(0, std::llround(seconds * ticksPerSecond_)));
        // A single note counts as the top voice and gets the boost.
        const int accent = i + 1 == count ? humanize_.topVoiceBoost : -humanize_.innerVoiceCut;
        const double jitter = random.next();
        played.velocities.push_back(
            clampedVelocity(velocity + accent + std::round(jitter * humanize_.velocityJitter)));
    }
    return played;
}

std::int64_t ChordHumanizer::strumTick(std::int64_t tick, const ArrangedBar& bar, CompingRandom& random)
{
    const std::int64_t shifted = followingDrummer(tick, bar);
    // Both values are discarded to keep the generator in step with a one-note chord.
    random.next();
    random.next();
    return std::max(floor_, shifted);
}

} // namespace qv
