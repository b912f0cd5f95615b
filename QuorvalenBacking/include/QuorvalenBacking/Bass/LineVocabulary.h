#pragma once

#include "QuorvalenBacking/Core/BassPattern.h"
#include "QuorvalenBacking/Core/ChordTones.h"

#include <optional>
#include <vector>

namespace qv {

/// How a composed bass line weighs its notes under one backing pattern.
struct LineVocabulary {
    /// The passing tones a vocabulary offers.
    enum class Passing { chordTones, chordTonesNinthBlueThird, chordTonesPentatonic, chordScale };

    double rootWeight = 1;
    double thirdWeight = 1;
    double fifthWeight = 1;
    double seventhWeight = 1;
    Passing passing = Passing::chordScale;
    double passingWeight = 1;
    double repeatWeight = 0;
    /// Candidates range an octave around the previous note instead of a fifth.
    bool octaves = false;
    /// A note repeated on an off-beat may jump an octave.
    bool octaveOffbeats = false;
    /// Motif memory on, and a stronger pull toward the player's home note.
    bool repeats = false;

    bool operator==(const LineVocabulary&) const = default;

    /// The vocabulary of the pattern in force. [any thread]
    static LineVocabulary forPattern(BassPattern pattern);

    /// The passing intervals above the root; none where the chord scale is meant.
    std::optional<std::vector<int>> passingIntervals(const ChordTones& tones) const;
    /// The passing pitch classes of a chord: the intervals above, or the chord scale, on the root.
    std::vector<int> passingPitchClasses(const ChordTones& tones) const;
};

} // namespace qv
