#pragma once

namespace qv {

/// The remainder of `value` divided by `modulus`, always in 0 ..< modulus (−1 mod 12 is 11).
/// `modulus` must be positive. [any thread]
constexpr int positiveModulo(int value, int modulus)
{
    const int remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}

/// Floor division, the companion of `positiveModulo` (−1 div 7 is −1).
constexpr int floorDivide(int value, int divisor)
{
    return (value - positiveModulo(value, divisor)) / divisor;
}

/// The pitch class 0…11 (C = 0) of a pitch class, MIDI note or any other semitone count.
constexpr int pitchClassOf(int semitones)
{
    return positiveModulo(semitones, 12);
}

} // namespace qv
