#pragma once

#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Core/BackingStyle.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace qv {

/// How the song's rhythm guitar plays; stored by its text.
enum class GuitarPlay { open, palmMute, arpeggio };

inline constexpr std::array<GuitarPlay, 3> allGuitarPlays{GuitarPlay::open, GuitarPlay::palmMute,
                                                          GuitarPlay::arpeggio};

std::string_view rawValue(GuitarPlay play);
/// Exactly one of the case texts; letter case counts.
std::optional<GuitarPlay> guitarPlayFromRawValue(std::string_view text);
/// Palm muting is offered for rock, blues and soul in four pulses of quarters.
bool allowsPalmMute(const BackingStyle& style, const Meter& meter);
/// What the song settings offer for this style and meter.
std::vector<GuitarPlay> guitarPlayChoices(const BackingStyle& style, const Meter& meter);

} // namespace qv
