#pragma once

#include "QuorvalenBacking/Core/DrumVoice.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qv {

/// One stroke on one voice of the kit.
struct DrumHit {
    /// The fade given to every hit when it is made; the polyphony rules set their own.
    static constexpr double defaultChokeFade = 0.04;

    /// Ticks from the start of the loop, or of the song in an arrangement.
    std::int64_t tick = 0;
    /// The MIDI note that made the hit.
    std::uint8_t note = 0;
    DrumVoice voice = DrumVoice::kick;
    std::uint8_t velocity = 100;
    /// Where the ringing hit is cut; none: it rings out.
    std::optional<std::int64_t> chokeTick;
    double chokeFade = defaultChokeFade;

    bool operator==(const DrumHit&) const = default;

    /// A new stroke, ringing freely.
    static DrumHit struck(std::int64_t tick, std::uint8_t note, DrumVoice voice, std::uint8_t velocity)
    {
        return {tick, note, voice, velocity, std::nullopt, defaultChokeFade};
    }
    /// The same stroke moved to `newTick`, ringing freely again.
    DrumHit rebuiltAt(std::int64_t newTick) const { return struck(newTick, note, voice, velocity); }

    /// Cuts each open or half-open hi-hat at the next hi-hat that closes it (a half-open one
    /// only at a closed or pedal hit). In a loop (`oneShot` false) the last hi-hat is tested
    /// against the first of the next pass, `loopTicks` later. `hits` must be in tick order.
    static void applyHiHatChokes(std::span<DrumHit> hits, std::int64_t loopTicks, bool oneShot);
};

} // namespace qv
