#pragma once

#include "QuorvalenBacking/Guitar/GuitarHit.h"
#include "QuorvalenBacking/Guitar/GuitarNote.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// One finished stroke of the guitar part, as the renderer plays it.
struct GuitarStrum {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    /// The voicing, one note per string.
    std::vector<GuitarNote> notes{};
    /// Down strokes sound the notes from the first listed, up strokes in reverse.
    GuitarHit::Direction direction = GuitarHit::Direction::down;
    /// 1…127.
    std::uint8_t velocity = 100;
    GuitarInstrument::Kind kind = GuitarInstrument::Kind::tenue;
    std::string symbol;
    /// Cut short with a fast release.
    bool dry = false;
    /// The longest sounding time in seconds.
    std::optional<double> chop{};
    /// Factor on the time the stroke takes to cross the strings.
    double spread = 1;
    /// Per-note velocity factors, the last for any further notes; none plays every note alike.
    std::optional<std::vector<double>> fingers{};

    bool operator==(const GuitarStrum&) const = default;
};

} // namespace qv
