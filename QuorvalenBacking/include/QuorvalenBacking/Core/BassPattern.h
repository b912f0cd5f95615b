#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The one-bar figure a style's bass plays per chord, or the walking line.
enum class BassPattern { roots8, boogie, funk, bossa, walking, waltz, compound, reggae, samba, tumbao };

inline constexpr std::array<BassPattern, 10> allBassPatterns{
    BassPattern::roots8, BassPattern::boogie,   BassPattern::funk,   BassPattern::bossa, BassPattern::walking,
    BassPattern::waltz,  BassPattern::compound, BassPattern::reggae, BassPattern::samba, BassPattern::tumbao};

std::string_view rawValue(BassPattern pattern);
/// The pattern whose raw text is exactly `raw`; none for any other text.
std::optional<BassPattern> bassPatternFromRaw(std::string_view raw);

} // namespace qv
