#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace qv {

using Bytes = std::vector<std::uint8_t>;

/// Frames the JSON of every document kind: the magic "QVF1", then the payload as one raw
/// DEFLATE stream. Plain, unframed bytes pass through decoding unchanged, so documents
/// written as plain JSON stay readable. All functions are pure. [any thread]
namespace QuorvalenFileCodec {

inline constexpr std::array<std::uint8_t, 4> magic{'Q', 'V', 'F', '1'};

/// Inflated payloads larger than this are refused: no real document comes near it, and a
/// small hostile file must not be able to claim gigabytes of memory.
inline constexpr std::size_t maximumPayloadSize = 64u * 1024u * 1024u;

class CodecError : public std::runtime_error {
public:
    enum class Kind {
        /// The bytes carry the magic but what follows does not inflate.
        corrupted,
        /// The payload inflates beyond maximumPayloadSize.
        tooLarge,
    };
    explicit CodecError(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// Thrown when the compressor itself fails; no document bytes are produced.
class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Bytes encode(std::span<const std::uint8_t> payload);
/// Throws CodecError.
Bytes decode(const Bytes& document, std::size_t payloadLimit = maximumPayloadSize);
bool hasMagic(const Bytes& bytes);

} // namespace QuorvalenFileCodec
} // namespace qv
