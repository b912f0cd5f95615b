/*
 * Decompresses one raw deflate stream into a buffer of exactly the expected size, or returns
 * nullopt. The output grows in a loop, while a guard object owns the zlib state and releases it on
 * each return path.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace qv::GuitarProContainer {

namespace {

constexpr std::size_t firstChunk = 64 * 1024;

struct RawInflater {
    z_stream stream{};
    bool ready = false;

    // Negative window bits select raw deflate, which has no header or checksum.
    RawInflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~RawInflater()
    {
        if (ready) {
            inflateEnd(&stream);
        }
    }
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;
};

} // namespace

std::optional<Bytes> inflate(ByteView deflated, std::size_t expectedSize)
{
    if (expectedSize < 1 || expectedSize > maximumEntrySize || deflated.empty()
        || deflated.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    RawInflater inflater;
    if (!inflater.ready) {
        return std::nullopt;
    }
    z_stream& stream = inflater.stream;
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    // The output grows with what the stream produces (doubling), so a directory that
    // claims a huge size for a few bytes of data costs no more than those bytes give.
    Bytes out;
    while (out.size() < expectedSize) {
        const std::size_t produced = out.size();
        // For 200000 expected bytes the rooms are 65536, 65536 and 68928: a pass at most doubles
        // the output once it exceeds the first chunk.
        const std::size_t room = std::min(expectedSize - produced, std::max(firstChunk, produced));
        out.resize(produced + room);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        out.resize(produced + room - stream.avail_out);
        // A normal end also leaves here, as Z_STREAM_END is not Z_OK; the size test below decides.
        if (status != Z_OK) {
            break;
        }
    }
    if (out.size() != expectedSize) {
        return std::nullopt;
    }
    return out;
}

} // namespace qv::GuitarProContainer
