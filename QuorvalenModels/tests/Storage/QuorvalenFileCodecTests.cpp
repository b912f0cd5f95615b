/*
 * Exercises the codec that stores a document as the four bytes QVF1 followed by a raw deflate
 * stream. Input without that magic comes back from decode as it went in, so plain text stays
 * readable. Input with the magic must inflate completely, or decode throws a CodecError whose kind
 * tells damage from excess size. The encoded bytes are also compared with a separately made
 * deflate stream, so a round trip alone is not enough to pass.
 */
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"
#include "RawDeflate.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>

namespace qv {
namespace {

namespace codec = QuorvalenFileCodec;
using Kind = codec::CodecError::Kind;

// Copies by iterator rather than by C string, so zero bytes in the random noise below survive.
Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes zlibWrapped(const Bytes& payload)
{
    // compressBound gives the worst-case size; compress then overwrites size with the length
    // really written, and the resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(payload.size()));
    Bytes out(size);
    compress(out.data(), &size, payload.data(), static_cast<uLong>(payload.size()));
    out.resize(size);
    return out;
}

// The stream zlib writes in one call with room for its bound: how documents have always
// been compressed.
Bytes oneCallRawDeflate(const Bytes& payload)
{
    return test::deflateRaw(payload, Z_BEST_SPEED);
}

TEST(QuorvalenFileCodecTest, UnframedInputPassesThroughUnchanged)
{
    // The near misses matter: QVF is one byte short of the magic, qvf1 differs in case and QVF2 in
    // the last byte.
    for (const std::string& text :
         {std::string("{\"a\": 1}"), std::string(" \n{}"), std::string(), std::string("Q"),
          std::string("QVF"), std::string("qvf1xyz"), std::string("QVF2xyz")}) {
        EXPECT_FALSE(codec::hasMagic(bytesOf(text))) << text;
        EXPECT_EQ(codec::decode(bytesOf(text)), bytesOf(text)) << text;
    }
}

TEST(QuorvalenFileCodecTest, RoundTripsAndWritesARawStreamBehindTheMagic)
{
    std::string big, noise;
    for (int i = 0; i < 20000; ++i) {
        big += std::to_string(i * 7919 % 1000) + ",";
    }
    std::mt19937 random(5);
    for (int i = 0; i < 100000; ++i) {
        noise += static_cast<char>(random()); // does not shrink: the output buffer has to grow
    }
    for (const std::string& text : {std::string("{}"), std::string(), big, noise}) {
        const Bytes document = codec::encode(bytesOf(text));
        // Even an empty text deflates to at least one byte, and reading document[4] below depends
        // on that.
        ASSERT_GE(document.size(), 5u);
        EXPECT_EQ(Bytes(document.begin(), document.begin() + 4), (Bytes{0x51, 0x56, 0x46, 0x31}));
        EXPECT_EQ(Bytes(document.begin() + 4, document.end()), oneCallRawDeflate(bytesOf(text)));
        // 0x78 is the usual first byte of a zlib header.
        EXPECT_NE(document[4], 0x78) << "a zlib header crept in";
        EXPECT_EQ(codec::decode(document), bytesOf(text));
    }
}

TEST(QuorvalenFileCodecTest, RefusesWhatDoesNotInflate)
{
    const Bytes good = codec::encode(bytesOf(std::string(5000, 'x') + "tail"));
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes trailing = good;
    trailing.push_back(0x00);
    Bytes zlibFramed = bytesOf("QVF1");
    const Bytes wrapped = zlibWrapped(bytesOf("{}"));
    zlibFramed.insert(zlibFramed.end(), wrapped.begin(), wrapped.end());
    // A bare magic is refused too: an empty stream is not the same as the stream of an empty
    // document.
    for (const Bytes& bad : {bytesOf("QVF1{}"), bytesOf("QVF1"), truncated, trailing, zlibFramed}) {
        try {
            codec::decode(bad);
            ADD_FAILURE() << "decoded " << bad.size() << " bytes";
        } catch (const codec::CodecError& error) {
            EXPECT_EQ(error.kind(), Kind::corrupted);
        }
    }
}

TEST(QuorvalenFileCodecTest, CapsTheInflatedSize)
{
    const Bytes bomb = codec::encode(Bytes(1 << 20, '0'));
    EXPECT_LT(bomb.size(), 10000u);
    try {
        codec::decode(bomb, 1 << 19);
        ADD_FAILURE() << "a bomb inflated";
    } catch (const codec::CodecError& error) {
        EXPECT_EQ(error.kind(), Kind::tooLarge);
    }
    // The limit is inclusive: 1048576 bytes pass under a limit of 1048576, while half of that was
    // refused above.
    EXPECT_EQ(codec::decode(bomb, 1 << 20).size(), 1u << 20);
}

} // namespace
} // namespace qv
