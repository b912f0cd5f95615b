#pragma once

#include "QuorvalenBacking/Bass/BassPattern.h"
#include "QuorvalenBacking/Drums/DrumVersion.h"

#include <cstdint>

#include <optional>
#include <string>

namespace qv {

/// The style record the part writers read.
struct BackingStyle {
    /// Such as "rock", "jazz", "popBallad".
    std::string id;
    /// Groups styles such as "rock"; many rules key on it when present.
    std::optional<std::string> family{};
    /// The file name of the style's drum take, without extension.
    std::string take;
    /// Bars of the take that form the loop.
    std::int64_t takeBars = 0;
    /// The hits after the loop bars are the song's ending.
    bool takeEnding = false;
    /// Bars at the start of the take that come before the loop.
    std::int64_t takeFirstBar = 0;
    /// Sections in the normal feel play the take in half time.
    bool takeHalfTime = false;
    std::optional<DrumDerivation> takeDerivation{};
    bool brushes = false;
    /// The drum tone to use; none: the tone named like the style.
    std::optional<std::string> drumToneID{};
    BassPattern bass = BassPattern::roots8;
    /// Chords are played ahead of the beat when the next one is close.
    bool anticipates = false;
    /// Amount of the bass stem drive; 0 is off.
    float bassDrive = 0;
    /// Amount of the organ drive; 0 is off.
    float organDrive = 0;
    /// Amounts of the keys stem's auto-wah and phaser, and of the guitar's wah; 0 is off.
    float keysWah = 0;
    float keysPhaser = 0;
    float guitarWah = 0;
    /// Mix offsets in dB: the band sits `drumsUnder` against the drums, the keys and the
    /// guitar a further `keysUnder` and `guitarUnder` below.
    double drumsUnder = 0;
    double keysUnder = 0;
    double guitarUnder = 0;

    bool operator==(const BackingStyle&) const = default;

    /// The family when there is one, else the identifier.
    const std::string& key() const { return family ? *family : id; }
};

} // namespace qv
