#pragma once

#include "QuorvalenBacking/Brass/BrassMute.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qv {

/// One note of the brass part, as both brass writers leave it and the brass render plays it.
/// Ornament lengths are in seconds.
struct BrassNote {
    enum class Instrument { trumpet, trombone, horn, tuba };

    /// Arrangement ticks from the song start; never negative.
    std::int64_t tick = 0;
    /// At least 1.
    std::int64_t duration = 1;
    int midi = 60;
    /// 1…127.
    std::uint8_t velocity = 100;
    Instrument instrument = Instrument::trumpet;
    /// Long enough for the sustain samples.
    bool sustained = false;
    bool swell = false;
    std::optional<double> fall{};
    std::optional<double> scoop{};
    std::optional<double> doit{};
    bool shake = false;
    bool rip = false;
    bool vibrato = false;
    /// Forte-piano attack.
    bool fp = false;
    std::optional<BrassMute> mute{};
    /// The lead trumpet of its chord.
    bool lead = false;
    /// A tuba doubling wanted under this note.
    std::optional<int> tubaBelow{};

    bool operator==(const BrassNote&) const = default;
};

inline constexpr std::array<BrassNote::Instrument, 4> allBrassInstruments{
    BrassNote::Instrument::trumpet, BrassNote::Instrument::trombone, BrassNote::Instrument::horn,
    BrassNote::Instrument::tuba};

/// The notes each instrument of the section can really play, lowest and highest.
struct BrassRange {
    int low = 0;
    int high = 0;
};

constexpr BrassRange brassPlayableRange(BrassNote::Instrument instrument)
{
    switch (instrument) {
    case BrassNote::Instrument::trumpet:
        return {52, 86};
    case BrassNote::Instrument::trombone:
        return {40, 77};
    case BrassNote::Instrument::horn:
        return {41, 77};
    case BrassNote::Instrument::tuba:
        break;
    }
    return {28, 58};
}

} // namespace qv
