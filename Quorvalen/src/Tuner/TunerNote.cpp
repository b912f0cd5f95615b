/*
 * Measures a pitch in semitones from A4, rounds to the nearest note and keeps the remainder as
 * cents.
 */
#include "Tuner/TunerNote.h"

#include <cmath>

namespace qv {

TunerNote noteForFrequency(double frequency, double referenceA4)
{
    const double semitones = 12 * std::log2(frequency / referenceA4);
    const double nearest = std::round(semitones);
    const int midi = static_cast<int>(nearest) + 69;
    TunerNote note;
    note.cents = static_cast<int>(std::round((semitones - nearest) * 100));
    // The second modulo keeps the class within 0 to 11 when midi is negative.
    note.pitchClass = ((midi % 12) + 12) % 12;
    note.octave = (midi - note.pitchClass) / 12 - 1;
    return note;
}

} // namespace qv
