#pragma once

#include "QuorvalenBacking/Percussion/PercussionInstrument.h"

#include <cstdint>

namespace qv {

/// One percussion hit of an arrangement.
struct PercussionNote {
    /// Arrangement ticks, never negative.
    std::int64_t tick = 0;
    PercussionInstrument instrument = PercussionInstrument::shaker;
    /// The key of the instrument's sample zone: small MIDI-like numbers from 60.
    std::int64_t stroke = 60;
    /// 12 to 127.
    std::uint8_t velocity = 64;
    /// Decibels the renderer adds.
    double level = 0;

    bool operator==(const PercussionNote&) const = default;
};

} // namespace qv
