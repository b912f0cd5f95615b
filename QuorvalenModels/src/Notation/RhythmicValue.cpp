/*
 * Maps note values to lengths, notation traits and names. Raw values count 64ths of a quarter
 * note, and the length, denominator and reverse lookup all rest on that scale. The head and stem
 * tests also need the enumerators to grow with duration.
 */
#include "QuorvalenModels/Notation/RhythmicValue.h"

namespace qv {

// Compares in the wide type, so a huge number is refused rather than narrowed into a valid value.
std::optional<RhythmicValue> rhythmicValueFromRaw(long long raw)
{
    for (RhythmicValue value : allRhythmicValues) {
        if (rawValue(value) == raw) {
            return value;
        }
    }
    return std::nullopt;
}

// An eighth has the raw value 32 and so gives 0.5.
double lengthInQuarters(RhythmicValue value)
{
    return rawValue(value) / 64.0;
}

double lengthInQuarters(RhythmicValue value, double count)
{
    return count * lengthInQuarters(value);
}

// A double whole note lasts 512 units, and the integer division 256 / 512 would give 0, so it has
// no denominator.
std::optional<int> denominator(RhythmicValue value)
{
    if (value == RhythmicValue::doubleWhole) {
        return std::nullopt;
    }
    return 256 / rawValue(value);
}

// Quarters and longer values fall to the default, as they carry no flag.
int flagCount(RhythmicValue value)
{
    switch (value) {
    case RhythmicValue::eighth:
        return 1;
    case RhythmicValue::sixteenth:
        return 2;
    case RhythmicValue::thirtySecond:
        return 3;
    case RhythmicValue::sixtyFourth:
        return 4;
    case RhythmicValue::oneHundredTwentyEighth:
        return 5;
    default:
        return 0;
    }
}

// The half note passes both this test and hasStem: it is the only value with an open head and a
// stem.
bool hasOpenHead(RhythmicValue value)
{
    return value >= RhythmicValue::half;
}

bool hasStem(RhythmicValue value)
{
    return value <= RhythmicValue::half;
}

std::string_view fallbackName(RhythmicValue value)
{
    switch (value) {
    case RhythmicValue::doubleWhole:
        return "carrée";
    case RhythmicValue::whole:
        return "ronde";
    case RhythmicValue::half:
        return "blanche";
    case RhythmicValue::quarter:
        return "noire";
    case RhythmicValue::eighth:
        return "croche";
    case RhythmicValue::sixteenth:
        return "double croche";
    case RhythmicValue::thirtySecond:
        return "triple croche";
    case RhythmicValue::sixtyFourth:
        return "quadruple croche";
    case RhythmicValue::oneHundredTwentyEighth:
        return "quintuple croche";
    }
    return {};
}

// Rests shorter than a quarter are named as fractions of the soupir, so the sixteenth is a quart
// although its note is a double croche.
std::string_view fallbackRestName(RhythmicValue value)
{
    switch (value) {
    case RhythmicValue::doubleWhole:
        return "bâton de pause";
    case RhythmicValue::whole:
        return "pause";
    case RhythmicValue::half:
        return "demi-pause";
    case RhythmicValue::quarter:
        return "soupir";
    case RhythmicValue::eighth:
        return "demi-soupir";
    case RhythmicValue::sixteenth:
        return "quart de soupir";
    case RhythmicValue::thirtySecond:
        return "huitième de soupir";
    case RhythmicValue::sixtyFourth:
        return "seizième de soupir";
    case RhythmicValue::oneHundredTwentyEighth:
        return "trente-deuxième de soupir";
    }
    return {};
}

// These are MusicXML note type names, hence breve and 16th. A value outside the enumeration yields
// quarter, where the French names yield an empty text.
std::string_view typeName(RhythmicValue value)
{
    switch (value) {
    case RhythmicValue::doubleWhole:
        return "breve";
    case RhythmicValue::whole:
        return "whole";
    case RhythmicValue::half:
        return "half";
    case RhythmicValue::quarter:
        return "quarter";
    case RhythmicValue::eighth:
        return "eighth";
    case RhythmicValue::sixteenth:
        return "16th";
    case RhythmicValue::thirtySecond:
        return "32nd";
    case RhythmicValue::sixtyFourth:
        return "64th";
    case RhythmicValue::oneHundredTwentyEighth:
        return "128th";
    }
    return "quarter";
}

} // namespace qv
