#pragma once

#include <optional>

namespace qv::AudioUtils {

/// The equal-tempered frequency in hertz of note `noteIndex` (0 = C … 11 = B) in `octave`
/// (scientific pitch notation, A4 = 440 Hz). [any thread]
double frequencyOfNote(int noteIndex, int octave);

/// The nearest equal-tempered note of a frequency and the deviation from it.
struct NoteReading {
    int noteIndex; ///< 0 = C … 11 = B
    int octave;
    int cents; ///< −50 … +50

    bool operator==(const NoteReading&) const = default;
};

/// The nearest note of a frequency; none for a frequency that is not positive and finite.
/// [any thread]
std::optional<NoteReading> noteOfFrequency(double frequency);

} // namespace qv::AudioUtils
