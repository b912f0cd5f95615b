#pragma once

#include "QuorvalenBacking/Brass/BrassCell.h"
#include "QuorvalenBacking/Brass/BrassIntent.h"

#include <optional>

namespace qv {

/// An abstract brass note as the composer writes it and the performer plays it.
struct BrassEvent {
    /// How the section voices the event.
    enum class Texture { hit, line, harmonized, pad, trumpets, trombones };

    /// Pulses from the bar start; negative for a pickup before it.
    double beat = 0;
    /// Pulses.
    double length = 0;
    BrassStroke::Accent accent = BrassStroke::Accent::normal;
    Texture texture = Texture::hit;
    /// The top voice; none for pads, whose top the performer leads itself.
    std::optional<int> lead{};
    /// Loudness factor, 1 nominal.
    double force = 1;
    bool phraseStart = false;
    bool phraseEnd = false;
    BrassIntent intent = BrassIntent::groove;
    /// Play a fall on this note when it is long enough.
    bool fallHere = false;

    bool operator==(const BrassEvent&) const = default;
};

} // namespace qv
