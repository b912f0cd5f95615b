#pragma once

#include "QuorvalenBacking/Core/BackingStyle.h"

#include <optional>
#include <string_view>

namespace qv {

/// The styles whose brass section plays unless the song switches it off.
bool hasBrass(const BackingStyle& style);
/// The style's brass play name ("stabs", "shout", "pads", …); none when the style offers no
/// brass section at all.
std::optional<std::string_view> defaultBrassPlay(const BackingStyle& style);

} // namespace qv
