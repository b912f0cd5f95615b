/*
 * Maps each mode to its raw text and back; the lookup and the title key both go through rawValue,
 * so the spellings cannot drift apart.
 */
#include "Scales/ChordBlockMode.h"

namespace qv {

std::string_view rawValue(ChordBlockMode mode)
{
    switch (mode) {
    case ChordBlockMode::scale:
        return "scale";
    case ChordBlockMode::triads:
        return "triads";
    case ChordBlockMode::arpeggios:
        return "arpeggios";
    case ChordBlockMode::circle:
        break;
    }
    return "circle";
}

std::optional<ChordBlockMode> chordBlockModeFromRaw(std::string_view text)
{
    // The match is case-sensitive: "triads" is found, "Triads" gives none.
    for (ChordBlockMode mode : allChordBlockModes)
        if (rawValue(mode) == text)
            return mode;
    return std::nullopt;
}

std::string titleKey(ChordBlockMode mode)
{
    return "scales.chords.mode." + std::string(rawValue(mode));
}

} // namespace qv
