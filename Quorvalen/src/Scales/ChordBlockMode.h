#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// What the chord block of the Scales tab shows. The raw value is the case name and
// is what the defaults store keeps.
enum class ChordBlockMode { scale, triads, arpeggios, circle };

inline constexpr std::array<ChordBlockMode, 4> allChordBlockModes{
    ChordBlockMode::scale, ChordBlockMode::triads, ChordBlockMode::arpeggios, ChordBlockMode::circle};

std::string_view rawValue(ChordBlockMode mode);
// Exactly a raw value, else none.
std::optional<ChordBlockMode> chordBlockModeFromRaw(std::string_view text);
// The key of the mode's title: "scales.chords.mode." + raw value.
std::string titleKey(ChordBlockMode mode);

} // namespace qv
