#pragma once

#include <optional>
#include <string_view>

namespace qv {

/// The mutes a trumpet (or horn) can play with.
enum class BrassMute { harmon, straight };

std::string_view rawValue(BrassMute mute);
/// Exact raw values only.
std::optional<BrassMute> brassMuteFromRaw(std::string_view raw);

} // namespace qv
