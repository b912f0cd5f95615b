#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

using Timestamp = std::chrono::system_clock::time_point;

/// "2026-01-31T18:05:00Z": UTC, cut to the whole second. [any thread]
std::string formatIsoDate(Timestamp time);

/// Reads an internet date-time: "YYYY-MM-DDTHH:MM:SS", an optional fraction, then "Z" or
/// an offset "+HH:MM"/"-HH:MM". Anything else gives none. [any thread]
std::optional<Timestamp> parseIsoDate(std::string_view text);

} // namespace qv
