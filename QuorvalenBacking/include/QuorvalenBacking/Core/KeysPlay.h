#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The manner of the keys part: comped chords, broken chords or a repeating stepped pattern.
enum class KeysPlay { chords, arpeggio, sequence };

/// In the order the sound panel offers them.
inline constexpr std::array<KeysPlay, 3> allKeysPlays{KeysPlay::chords, KeysPlay::arpeggio,
                                                      KeysPlay::sequence};

std::string_view rawValue(KeysPlay play);
/// Exactly one of the case texts; letter case counts.
std::optional<KeysPlay> keysPlayFromRawValue(std::string_view text);

} // namespace qv
