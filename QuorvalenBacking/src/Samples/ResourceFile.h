#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qv {

/// The largest description or drum take read: they are a few hundred kilobytes at most.
inline constexpr std::uintmax_t maximumResourceBytes = 16U * 1024 * 1024;

/// The whole content of a description file ("instrument.json", "kit.json") or a drum take;
/// none when it is not a regular file, is larger than `maximumResourceBytes` or cannot be
/// read.
/// [any thread]
std::optional<std::string> readResourceFile(const std::filesystem::path& path);

/// The path of `name`, a file a description names, in `folder`; none when it is empty,
/// absolute, climbs out with "..", or (through a link) resolves outside the folder. A
/// description must never make the app read a file elsewhere on the disk. [any thread]
std::optional<std::filesystem::path> resourceInside(const std::filesystem::path& folder,
                                                    const std::string& name);

} // namespace qv
