#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// How busy the song's brass is; stored by raw value in the song's sound settings.
enum class BrassLevel { punctuation, riffs, melodic };

inline constexpr std::array<BrassLevel, 3> allBrassLevels{BrassLevel::punctuation, BrassLevel::riffs,
                                                          BrassLevel::melodic};

std::string_view rawValue(BrassLevel level);
/// Exact raw values only: "Riffs" is no level.
std::optional<BrassLevel> brassLevelFromRaw(std::string_view raw);

} // namespace qv
