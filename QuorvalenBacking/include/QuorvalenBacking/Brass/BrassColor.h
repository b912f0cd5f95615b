#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The extra sample colours of the brass section beyond plain trumpet and trombone; the raw
/// value names the colour's sample folder.
enum class BrassColor {
    trumpetVibrato,
    tromboneVibrato,
    trumpetHarmon,
    trumpetStraight,
    horn,
    hornSustain,
    hornMute,
    tuba,
};

inline constexpr std::array<BrassColor, 8> allBrassColors{
    BrassColor::trumpetVibrato, BrassColor::tromboneVibrato,
    BrassColor::trumpetHarmon,  BrassColor::trumpetStraight,
    BrassColor::horn,           BrassColor::hornSustain,
    BrassColor::hornMute,       BrassColor::tuba};

std::string_view rawValue(BrassColor color);
/// Exact raw values only.
std::optional<BrassColor> brassColorFromRaw(std::string_view raw);

} // namespace qv
