#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

/// One written pitch: a letter (0 = C … 6 = B), an alteration (−1, 0, +1) and the
/// accidental to print, absent when the key signature already gives the alteration.
struct SpelledPitch {
    enum class Accidental { flat = -1, natural = 0, sharp = 1 };

    std::int64_t letter = 0;
    std::int64_t alteration = 0;
    std::optional<Accidental> accidentalToDraw{};

    static std::optional<Accidental> accidentalFromRaw(std::int64_t raw);
    /// The absolute diatonic step of `midi` spelled with this letter and alteration;
    /// middle C is 28.
    std::int64_t diatonicStep(std::int64_t midi) const;

    friend bool operator==(const SpelledPitch&, const SpelledPitch&) = default;
};

namespace PitchSpelling {

inline constexpr std::array<int, 7> naturalPitchClasses{0, 2, 4, 5, 7, 9, 11};

/// Spells one pitch in a key without context: naturals stay natural, black keys are sharps
/// in C and sharp keys, flats in flat keys. [any thread]
SpelledPitch spell(std::int64_t pitch, std::int64_t fifths);
std::int64_t diatonicStep(std::int64_t midi, std::int64_t fifths);

/// Spells every sounding note of a passage in the light of the key, of the notes spelled
/// just before it and of its melodic neighbours: chromatic notes lean sharp going up and
/// flat going down, and a minor key's raised leading tone is a sharp. Rests get no entry;
/// double sharps and flats are never produced. [any thread]
std::unordered_map<Uuid, SpelledPitch> spellPassage(const std::vector<TranscribedNote>& notes,
                                                    std::int64_t fifths, bool isMinor);

} // namespace PitchSpelling

/// Notes moved up by `semitones` for writing, with their grace notes; rests and the string
/// and fret of every note are kept.
std::vector<TranscribedNote> transposeNotes(const std::vector<TranscribedNote>& notes,
                                            std::int64_t semitones);

} // namespace qv
