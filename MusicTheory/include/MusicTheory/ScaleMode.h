#pragma once

#include "MusicTheory/Interval.h"

#include <array>
#include <span>
#include <string_view>

namespace qv {

/// The four parent patterns of the 21 modes.
enum class ScalePattern { major, naturalMinor, harmonicMinor, melodicMinor };

inline constexpr std::array<ScalePattern, 4> allScalePatterns{
    ScalePattern::major, ScalePattern::naturalMinor, ScalePattern::harmonicMinor, ScalePattern::melodicMinor};

/// The 21 seven-note modes, in the order of `allScaleModes`.
enum class ScaleMode {
    ionian,
    dorian,
    phrygian,
    lydian,
    mixolydian,
    aeolian,
    locrian,
    harmonicMinor,
    locrianNatural6,
    ionianSharp5,
    dorianSharp4,
    phrygianDominant,
    lydianSharp2,
    superLocrianDoubleFlat7,
    melodicMinor,
    dorianFlat2,
    lydianAugmented,
    lydianDominant,
    mixolydianFlat6,
    aeolianFlat5,
    superLocrian,
};

inline constexpr int scaleModeCount = 21;

/// Every mode, in declaration order.
const std::array<ScaleMode, scaleModeCount>& allScaleModes();

/// "Major", "Natural Minor", "Harmonic Minor" or "Melodic Minor".
std::string_view displayName(ScalePattern pattern);
/// The seven modes of a pattern, from its root mode. The natural-minor list starts on aeolian,
/// although aeolian's own pattern is major.
const std::array<ScaleMode, 7>& modes(ScalePattern pattern);
ScaleMode rootMode(ScalePattern pattern);

/// The six intervals from the tonic to degrees 2…7.
const std::array<Interval, 6>& intervals(ScaleMode mode);
/// "Ionian", "Locrian ♮6", "Super Locrian (Altered)" …
std::string_view displayName(ScaleMode mode);
ScalePattern pattern(ScaleMode mode);
/// 1-based position of the mode within its pattern.
int parentDegree(ScaleMode mode);

/// Position of the mode in `allScaleModes()`.
constexpr int rawIndex(ScaleMode mode)
{
    return static_cast<int>(mode);
}

} // namespace qv
