/*
 * Checks the index arithmetic of a circular delay line: reads at arbitrary positions, reads
 * measured back from the write position, and storage sizing. The shared line holds each slot's own
 * number, so a value read back tells which slots it came from.
 */
#include "QuorvalenAudio/Effects/DelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

// A line of 8 holding 0, 1, ..., 7 at slots 0..7, with the write position back at slot 0.
DelayLine ramp()
{
    DelayLine line;
    line.allocate(8);
    for (int i = 0; i < 8; ++i) {
        line.push(static_cast<float>(i));
    }
    return line;
}

TEST(DelayLineTest, ReadsWrapAroundTheLineFromAnyPosition)
{
    const DelayLine line = ramp();
    struct Case {
        float position;
        float expected;
    };
    // Positions wrap modulo 8, negative ones included: -27 + 32 = 5. The huge finite values are
    // multiples of 8 and land on slot 0; infinities and NaN must give 0 too.
    const Case cases[] = {
        {2.5f, 2.5f},
        {-1.0f, 7.0f},
        {-0.5f, 3.5f}, // between slot 7 and slot 0
        {7.5f, 3.5f},
        {-27.0f, 5.0f},
        {8.0f * 1000.0f + 3.0f, 3.0f},
        {-8.0e6f, 0.0f},
        {1.0e9f, 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(line.interpolate(c.position), c.expected) << c.position;
    }
}

TEST(DelayLineTest, WritePositionServesFixedAndFractionalDelays)
{
    DelayLine line = ramp();
    EXPECT_EQ(line.writeIndex(), 0);
    EXPECT_EQ(line.oldest(), 0.0f);
    EXPECT_EQ(line.lastWritten(), 7.0f);
    EXPECT_EQ(line.behind(3), 5.0f);
    // 2.25 behind write position 0 is 5.75 after wrapping.
    EXPECT_FLOAT_EQ(line.readBehind(2.25f), 5.75f);
    // Writing stores at the current slot without moving on; the index changes only with `advance`.
    line.write(10.0f);
    EXPECT_EQ(line.writeIndex(), 0);
    line.advance();
    EXPECT_EQ(line.lastWritten(), 10.0f);
    EXPECT_EQ(line.behind(1), 10.0f);

    // A shorter length within the storage empties the line and starts writing again at slot 0.
    line.setLength(5);
    EXPECT_EQ(line.length(), 5);
    EXPECT_EQ(line.capacity(), 8);
    EXPECT_EQ(line.writeIndex(), 0);
    EXPECT_EQ(line.readBehind(3.5f), 0.0f);
    // A length beyond the storage is cut to the capacity.
    line.setLength(100);
    EXPECT_EQ(line.length(), 8);
}

TEST(DelayLineTest, StorageCoversTheTimeAtNinetySixKilohertzOrMore)
{
    DelayLine line;
    line.allocateFor(0.5f, 44100.0f, 16);
    EXPECT_EQ(line.capacity(), 48000);
    line.allocateFor(0.5f, 192000.0f, 16);
    EXPECT_EQ(line.capacity(), 96000);
    // 1 ms at 96 kHz needs only 96 samples, so the minimum of 4096 decides.
    line.allocateFor(0.001f, 48000.0f, 4096);
    EXPECT_EQ(line.capacity(), 4096);
}

} // namespace
} // namespace qv
