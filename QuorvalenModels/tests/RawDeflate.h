#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace qv::test {

/// `data` as one raw deflate stream (no zlib header), written by zlib in one call with
/// room for its bound.
inline std::vector<std::uint8_t> deflateRaw(const std::vector<std::uint8_t>& data, int level)
{
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace qv::test
