#pragma once

#include "QuorvalenBacking/IReal/IRealSong.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::ireal {

/// The built-in style a free-form style or accompaniment name asks for, by keywords.
std::optional<std::string_view> styleForText(std::string_view text);

/// The song's built-in style: country dances play the train beat, otherwise the last piece
/// of the accompaniment name, the whole accompaniment name, then the style name decide.
std::optional<std::string_view> styleID(const Song& song);

/// The drum version of `style` that the song's names (or its fast tempo) ask for.
std::optional<std::string_view> playVariant(const Song& song, std::string_view style);

/// The key in chart notation: a trailing "-" (minor) becomes "m".
std::string chartKey(const Song& song);

/// The song as text for the song import: title, style, play, tempo, key and meter lines,
/// then the chart text.
std::string songText(const Song& song);

} // namespace qv::ireal
