#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <map>
#include <optional>
#include <string>

namespace qv {

/// The guitar grips of one arrangement: one search of the neck per chord, shape family and
/// hand position, remembered also when nothing fits.
class GuitarVoicings {
public:
    using Grip = GuitarVoicer::Grip;

    /// The grip of the chord near the previous one; a family without a grip falls back to
    /// full chords.
    std::optional<Grip> grip(const ChordTones& tones, GuitarVoicer::Style style,
                             const std::optional<Grip>& previous);

    /// "symbol|style|position", the position being the integer mean of the previous grip's
    /// fretted notes (0 without any), −1 without a previous grip.
    static std::string key(const ChordTones& tones, GuitarVoicer::Style style,
                           const std::optional<Grip>& previous);

private:
    std::map<std::string, std::optional<Grip>> cache_;
};

} // namespace qv
