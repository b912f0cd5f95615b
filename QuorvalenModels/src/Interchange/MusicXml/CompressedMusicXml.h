#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv::musicxml {

/// True when the bytes open like a zip package (a compressed MusicXML file).
bool isCompressed(std::span<const std::byte> bytes);

/// The score document of a compressed MusicXML file: the root file that
/// `META-INF/container.xml` names first. None when the package or its container
/// description cannot be read. [any thread]
std::optional<std::vector<std::uint8_t>> compressedRootFile(std::span<const std::byte> bytes);

} // namespace qv::musicxml
