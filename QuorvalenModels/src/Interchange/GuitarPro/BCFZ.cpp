#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"

#include "LittleEndian.h"

#include <algorithm>

namespace qv::GuitarProContainer {

namespace {

// Bits from the most significant of each byte down; bits past the end read as 0.
class BitStream {
public:
    explicit BitStream(ByteView bytes) : bytes_(bytes) {}

    bool hasBits() const { return position_ < bytes_.size() * 8; }

    std::uint32_t bit()
    {
        if (!hasBits()) {
            ++position_;
            return 0;
        }
        const std::uint32_t value = (bytes_[position_ / 8] >> (7 - position_ % 8)) & 1U;
        ++position_;
        return value;
    }

    // The first bit read lands in the highest position.
    std::uint32_t plain(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 1) | bit();
        }
        return value;
    }

    // The first bit read lands in bit 0.
    std::uint32_t reversed(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= bit() << i;
        }
        return value;
    }

private:
    ByteView bytes_;
    std::size_t position_ = 0;
};

bool copyBack(Bytes& out, BitStream& bits)
{
    const int wordSize = static_cast<int>(bits.plain(4));
    if (wordSize == 0) {
        return false;
    }
    const std::size_t offset = bits.reversed(wordSize);
    const std::size_t size = bits.reversed(wordSize);
    if (offset == 0 || offset > out.size()) {
        return false;
    }
    const std::size_t from = out.size() - offset;
    const std::size_t count = std::min(size, offset);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(out[from + i]);
    }
    return true;
}

} // namespace

std::optional<Bytes> unpackBCFZ(ByteView bytes)
{
    if (bytes.size() <= 8 || bytes[7] > 3) {
        return std::nullopt;
    }
    const std::size_t expected = GuitarProBytes::u32(bytes, 4);
    if (expected < 5 || expected > maximumEntrySize + 4) {
        return std::nullopt;
    }
    BitStream bits(bytes.subspan(8));
    Bytes out;
    // Reserved at the announced length, but no further than a generous multiple of the
    // input, so that a few hostile bytes announcing 64 MiB do not take it up front.
    out.reserve(std::min(expected, bytes.size() * 16 + 4096));
    while (out.size() < expected && bits.hasBits()) {
        if (bits.bit() == 0) {
            const std::uint32_t count = bits.reversed(2);
            for (std::uint32_t i = 0; i < count; ++i) {
                out.push_back(static_cast<std::uint8_t>(bits.plain(8)));
            }
        } else if (!copyBack(out, bits)) {
            return std::nullopt;
        }
    }
    if (out.size() < 4 || out[0] != 'B' || out[1] != 'C' || out[2] != 'F' || out[3] != 'S') {
        return std::nullopt;
    }
    out.erase(out.begin(), out.begin() + 4);
    return out;
}

} // namespace qv::GuitarProContainer
