/*
 * Wraps a payload as a fixed magic prefix followed by a raw deflate stream, and unwraps it again.
 * Decoding passes a document without the prefix through unchanged, so uncompressed content is
 * accepted as well. Inflating works chunk by chunk under a limit set by the caller, and problems
 * with the data surface as CodecError, those of compressing as CompressionError.
 */
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace qv::QuorvalenFileCodec {

namespace {

// Negative window bits select a bare RFC 1951 stream: no zlib header, no Adler-32 trailer.
constexpr int rawDeflateWindowBits = -15;
// Documents are small; the fastest level keeps saving and exporting quick and still shrinks
// JSON text several times over.
constexpr int compressionLevel = Z_BEST_SPEED;

const char* describe(CodecError::Kind kind)
{
    return kind == CodecError::Kind::tooLarge ? "the document is too large once inflated"
                                              : "the document is corrupted";
}

// Owns one zlib inflate state and frees it on every way out, exceptions included. The state is
// never reset, so each object serves a single run. Copying is disabled because two copies would
// free the same state.
class Inflater {
public:
    Inflater()
    {
        if (inflateInit2(&stream_, rawDeflateWindowBits) != Z_OK) {
            throw CodecError(CodecError::Kind::corrupted);
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    Bytes run(const std::uint8_t* input, std::size_t size, std::size_t limit)
    {
        // zlib counts input in an unsigned int; a larger size would be cut short by the cast
        // below.
        if (size > UINT_MAX) {
            throw CodecError(CodecError::Kind::tooLarge);
        }
        stream_.next_in = const_cast<Bytef*>(input);
        stream_.avail_in = static_cast<uInt>(size);
        Bytes output;
        std::array<std::uint8_t, 64 * 1024> chunk{};
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            stream_.next_out = chunk.data();
            stream_.avail_out = static_cast<uInt>(chunk.size());
            status = inflate(&stream_, Z_NO_FLUSH);
            // zlib answers Z_BUF_ERROR when it can make no progress, so a document with nothing
            // after the prefix ends here as corrupted.
            if (status != Z_OK && status != Z_STREAM_END) {
                throw CodecError(CodecError::Kind::corrupted);
            }
            const std::size_t produced = chunk.size() - stream_.avail_out;
            // Tested before the chunk is kept, so the output never grows beyond the limit and at
            // most one chunk is inflated in vain. With a limit of 100000, a first full chunk of
            // 65536 bytes is kept and a second, making 131072, is refused.
            if (output.size() + produced > limit) {
                throw CodecError(CodecError::Kind::tooLarge);
            }
            output.insert(output.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
            if (status == Z_OK && produced == 0 && stream_.avail_in == 0) {
                throw CodecError(CodecError::Kind::corrupted); // the stream was cut short
            }
        }
        if (stream_.avail_in != 0) {
            throw CodecError(CodecError::Kind::corrupted); // bytes after the end of the stream
        }
        return output;
    }

private:
    z_stream stream_{};
};

} // namespace

CodecError::CodecError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

Bytes encode(std::span<const std::uint8_t> payload)
{
    // Keeps the size well inside the unsigned int that zlib uses for its counts.
    if (payload.size() > UINT_MAX / 2) {
        throw CompressionError("the payload is too large to compress");
    }
    z_stream stream{};
    if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, rawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY)
        != Z_OK) {
        throw CompressionError("the compressor could not start");
    }
    // Text shrinks several times over; starting from a fraction of the bound and growing
    // only when needed spares clearing memory the output never uses.
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(payload.size()));
    Bytes document(magic.begin(), magic.end());
    // A payload of 100000 bytes starts with room for 25000 + 1024 = 26024 bytes, or the bound if
    // that is less.
    document.resize(magic.size() + std::min(bound, payload.size() / 4 + 1024));
    stream.next_in = const_cast<Bytef*>(payload.data());
    stream.avail_in = static_cast<uInt>(payload.size());
    int status = Z_OK;
    for (;;) {
        // Resizing may move the buffer, so the write position is worked out afresh each round from
        // what has been written so far.
        stream.next_out = document.data() + magic.size() + stream.total_out;
        stream.avail_out = static_cast<uInt>(document.size() - magic.size() - stream.total_out);
        status = deflate(&stream, Z_FINISH);
        // Z_OK means the output space ran out. With the full bound available deflate is sure to
        // finish, so growing further would not help.
        if (status != Z_OK || document.size() - magic.size() >= bound) {
            break;
        }
        document.resize(magic.size() + std::min(bound, 2 * (document.size() - magic.size())));
    }
    const std::size_t written = stream.total_out;
    // Done before the status is tested, so a failed compression releases its state too.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw CompressionError("the compressor failed");
    }
    document.resize(magic.size() + written);
    return document;
}

Bytes decode(const Bytes& document, std::size_t payloadLimit)
{
    if (!hasMagic(document)) {
        return document;
    }
    Inflater inflater;
    return inflater.run(document.data() + magic.size(), document.size() - magic.size(), payloadLimit);
}

bool hasMagic(const Bytes& bytes)
{
    // The size test must come first, as std::equal reads as many bytes as the prefix has.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

} // namespace qv::QuorvalenFileCodec
