#pragma once

namespace qv {

// A detected pitch as the tuner names it: the nearest equal-tempered note and the
// deviation from it.
struct TunerNote {
    int pitchClass = 0; // 0 = C … 11 = B
    int octave = 0;     // A4 is octave 4
    int cents = 0;      // -50 … 50

    int midi() const { return 12 * (octave + 1) + pitchClass; }
    bool operator==(const TunerNote&) const = default;
};

// The nearest note to `frequency` against the concert pitch of A4, deviations rounded
// half away from zero (half-way above A4 reads as the upper note at -50). [any thread]
TunerNote noteForFrequency(double frequency, double referenceA4);

} // namespace qv
