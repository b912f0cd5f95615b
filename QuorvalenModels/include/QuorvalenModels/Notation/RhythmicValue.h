#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// A written note value. The raw value is its length in 256ths of a whole note, which is
/// what documents store; comparing two values compares their lengths.
enum class RhythmicValue : int {
    doubleWhole = 512,
    whole = 256,
    half = 128,
    quarter = 64,
    eighth = 32,
    sixteenth = 16,
    thirtySecond = 8,
    sixtyFourth = 4,
    oneHundredTwentyEighth = 2,
};

/// Every note value, longest first.
inline constexpr std::array<RhythmicValue, 9> allRhythmicValues{
    RhythmicValue::doubleWhole,  RhythmicValue::whole,       RhythmicValue::half,
    RhythmicValue::quarter,      RhythmicValue::eighth,      RhythmicValue::sixteenth,
    RhythmicValue::thirtySecond, RhythmicValue::sixtyFourth, RhythmicValue::oneHundredTwentyEighth,
};

constexpr int rawValue(RhythmicValue value)
{
    return static_cast<int>(value);
}

/// The note value of a raw length in 256ths, or none for any other number.
std::optional<RhythmicValue> rhythmicValueFromRaw(long long raw);

/// Length in quarter notes (a quarter is 1, an eighth 0.5).
double lengthInQuarters(RhythmicValue value);
/// `count` values, in quarter notes.
double lengthInQuarters(RhythmicValue value, double count);
/// The bottom number of a signature with this unit; a double whole note has none.
std::optional<int> denominator(RhythmicValue value);
int flagCount(RhythmicValue value);
bool hasOpenHead(RhythmicValue value);
bool hasStem(RhythmicValue value);
/// The English type name ("quarter", "16th", "breve"), as MusicXML writes it and as
/// the texts' keys name the value.
std::string_view typeName(RhythmicValue value);
/// French names that the notation views fall back on when a localised name is missing.
std::string_view fallbackName(RhythmicValue value);
std::string_view fallbackRestName(RhythmicValue value);

} // namespace qv
