#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// Opens the containers of Guitar Pro files (the BCFZ/BCFS files of version 6 and the zip
/// packages of version 7 on) and hands back the score's GPIF document as UTF-8 bytes. The
/// binary files of versions 3 to 5 hold no document: GuitarProLegacy reads them. Pure
/// functions. [any thread]
namespace qv::GuitarProContainer {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

enum class Failure {
    unknownFormat, ///< none of the generations
    damaged,       ///< recognised, but its contents cannot be extracted or converted
    locked,        ///< a zip package whose score is not XML text
    tooLarge,      ///< the score would unpack to more than maximumEntrySize
};

/// Largest entry a zip package or a BCFZ file may unpack to: the score document read from
/// it is bounded as well (`XMLTree::maximumBytes`).
inline constexpr std::size_t maximumEntrySize = std::size_t{32} << 20;
/// Most block numbers read for one file of a sector file system.
inline constexpr std::size_t maximumBlockCount = 1'000'000;

Outcome<Bytes, Failure> open(ByteView bytes);

/// The bytes of the named entry, found through the central directory; none for any
/// structural fault.
std::optional<Bytes> zipEntry(std::string_view name, ByteView bytes);

/// Decodes a raw DEFLATE stream that must give exactly `expectedSize` bytes (1 …
/// maximumEntrySize). Memory grows with what the stream really produces, never with the
/// size a file claims.
std::optional<Bytes> inflate(ByteView deflated, std::size_t expectedSize);

/// The sector file system held by a whole BCFZ file, without its "BCFS" tag.
std::optional<Bytes> unpackBCFZ(ByteView bytes);

/// The contents of the named file of a sector file system (the bytes after "BCFS").
std::optional<Bytes> sectorFile(std::string_view name, ByteView data);

} // namespace qv::GuitarProContainer
