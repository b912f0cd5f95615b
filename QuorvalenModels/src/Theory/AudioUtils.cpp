/*
 * Converts between frequencies in hertz and equal-tempered notes, measuring both ways in semitones
 * from A4.
 */
#include "QuorvalenModels/Theory/AudioUtils.h"

#include <MusicTheory/PitchClass.h>

#include <cmath>

namespace qv::AudioUtils {

namespace {
constexpr double referenceA4 = 440.0;
constexpr int midiA4 = 69;
} // namespace

double frequencyOfNote(int noteIndex, int octave)
{
    // A is note index 9, so A4 gives 0 and C4 gives -9, about 261.63 Hz.
    const double semitonesFromA4 = 12.0 * (octave - 4) + noteIndex - 9;
    return referenceA4 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::optional<NoteReading> noteOfFrequency(double frequency)
{
    if (!std::isfinite(frequency) || frequency <= 0.0) {
        return std::nullopt;
    }
    const double semitones = 12.0 * std::log2(frequency / referenceA4);
    const double nearest = std::round(semitones);
    const int midi = static_cast<int>(nearest) + midiA4;
    // The remainder lies within 50 cents either side: 450 Hz is 0.39 semitones above A4 and reads
    // as A4 with 39 cents.
    const int cents = static_cast<int>(std::round((semitones - nearest) * 100.0));
    return NoteReading{pitchClassOf(midi), floorDivide(midi, 12) - 1, cents};
}

} // namespace qv::AudioUtils
