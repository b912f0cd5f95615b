#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qv {

/// The largest description file read: sample descriptions are a few hundred kilobytes.
inline constexpr std::uintmax_t maximumDescriptionBytes = 16U * 1024 * 1024;

/// The whole text of a description file ("instrument.json", "kit.json"); none when it is
/// not a regular file, is larger than `maximumDescriptionBytes` or cannot be read.
/// [any thread]
std::optional<std::string> readDescriptionFile(const std::filesystem::path& path);

} // namespace qv
