#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::GuitarProLegacy {

/// Raised by the reader at the first field that cannot be read; `position` is the number
/// of bytes consumed by then.
struct ReadFailure {
    Failure failure;
    std::size_t position;
};

/// Reads a file strictly in order, never seeking back. Every read that runs past the end
/// raises `truncated`.
class Reader {
public:
    explicit Reader(ByteView bytes) : bytes_(bytes) {}

    std::int64_t readByte();
    std::int64_t readUnsignedByte();
    std::int64_t readShort();
    std::int64_t readInt();
    /// `size` bytes, of which the first `length` are the text.
    std::string readFixedString(std::int64_t size, std::int64_t length);
    std::string readByteString(std::int64_t size);
    std::string readIntByteString();
    std::string readIntString();
    void skip(std::int64_t count);
    [[noreturn]] void fail(Failure failure) const;

    bool atEnd() const { return position_ >= bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t size() const { return bytes_.size(); }

    int major = 5;
    int minor = 0;
    std::string stage = "version";

    bool isVersion5() const { return major == 5; }
    bool isVersion5_1() const { return major == 5 && minor >= 1; }

private:
    std::int64_t readLittleEndian(std::size_t count);

    ByteView bytes_;
    std::size_t position_ = 0;
};

/// The beats of one track's measure; only the first voice's are kept.
void readMeasure(Reader& reader, std::vector<Beat>& firstVoice);
/// Sound-engine instrument settings, read past.
void skipRSEInstrument(Reader& reader);

} // namespace qv::GuitarProLegacy
