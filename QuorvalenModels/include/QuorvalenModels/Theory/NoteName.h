#pragma once

#include <array>
#include <string_view>

namespace qv::NoteName {

/// Names of the twelve pitch classes with sharps, written with the ASCII number sign ("C#").
const std::array<std::string_view, 12>& sharpNames();
/// Names of the twelve pitch classes with flats, written with the flat sign ("D♭").
const std::array<std::string_view, 12>& flatNames();

/// The name of any pitch class or MIDI number, reduced into 0…11 first (−1 is "B"). [any thread]
std::string_view name(int pitchClass, bool flats);

/// True for the black keys: pitch classes 1, 3, 6, 8 and 10 (MIDI numbers accepted). [any thread]
bool isAccidental(int pitchClass);

} // namespace qv::NoteName
