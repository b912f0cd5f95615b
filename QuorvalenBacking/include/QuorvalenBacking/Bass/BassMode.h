#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// How the user wants the generated bass line played: the style's own line, its rhythm
/// re-pitched (roots, arpeggios, scale runs, a composed line), or the user's own line.
enum class BassMode { roots, arpeggio, scale, style, line, custom };

inline constexpr std::array<BassMode, 6> allBassModes{BassMode::roots, BassMode::arpeggio, BassMode::scale,
                                                      BassMode::style, BassMode::line,     BassMode::custom};

std::string_view rawValue(BassMode mode);
/// The mode whose raw text is exactly `raw`; none for any other text.
std::optional<BassMode> bassModeFromRaw(std::string_view raw);

} // namespace qv
