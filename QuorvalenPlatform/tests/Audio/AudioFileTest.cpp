/*
 * Checks audio file reading and writing, sample rate conversion and the single-producer ring. The
 * file tests work in a temporary folder and write their own input, so they need no stored audio.
 * The converter tests measure length and pitch on generated sines instead of comparing samples,
 * which leaves the resampler free in its exact output.
 */
#include "AudioTestSignals.h"

#include "QuorvalenPlatform/Audio/AudioConverter.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"
#include "QuorvalenPlatform/Audio/SpscRing.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace qv {
namespace {

using AudioFileTest = test::TemporaryFolderTest;

TEST_F(AudioFileTest, WavRoundTripKeepsChannelsRateAndSamples)
{
    auto buffer = test::sineBuffer(220, 44100, 0.1);
    // A constant second channel differs from the sine, so swapped or merged channels would show.
    buffer.channels.push_back(std::vector<float>(buffer.frameCount(), -0.25f));
    ASSERT_TRUE(AudioFile::writeWav(folder / "tone.wav", buffer));
    const auto read = AudioFile::read(folder / "tone.wav");
    ASSERT_TRUE(read.buffer);
    EXPECT_EQ(read.buffer->sampleRate, 44100);
    ASSERT_EQ(read.buffer->channelCount(), 2);
    // Compared exactly: a file format that rounded the sine's samples would fail here.
    EXPECT_EQ(read.buffer->channels, buffer.channels);
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(folder / "tone.wav.tmp"));
}

TEST_F(AudioFileTest, RefusesMissingAndMalformedFiles)
{
    using Failure = AudioFile::Failure;
    EXPECT_EQ(AudioFile::read(folder / "absent.wav").failure, Failure::notAFile);
    folder.write("broken.wav", "RIFF\x10\0\0\0WAVEfmt nonsense");
    const auto read = AudioFile::read(folder / "broken.wav");
    EXPECT_FALSE(read.buffer);
    EXPECT_EQ(read.failure, Failure::notAudio);
    // A named pipe with no writer must not block the read.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    EXPECT_EQ(AudioFile::read(folder / "pipe.wav").failure, Failure::notAFile);
}

TEST_F(AudioFileTest, MonoReadingAveragesTheChannelsAndRefusesLongFiles)
{
    SampleBuffer stereo = SampleBuffer::silent(8000, 2, 20000);
    // Silence on the left and 1 on the right average to 0.5. The last frame holds -1 and 1, which
    // average to 0, so a reader that stops early or repeats a slice is caught.
    std::fill(stereo.channels[1].begin(), stereo.channels[1].end(), 1.0f);
    stereo.channels[0][19999] = -1.0f;
    ASSERT_TRUE(AudioFile::writeWav(folder / "stereo.wav", stereo));
    const auto mono = AudioFile::readMono(folder / "stereo.wav", 10);
    ASSERT_TRUE(mono.buffer);
    EXPECT_EQ(mono.buffer->sampleRate, 8000);
    ASSERT_EQ(mono.buffer->channelCount(), 1);
    // Past one slice of the reader, to the last frame.
    ASSERT_EQ(mono.buffer->frameCount(), 20000u);
    EXPECT_FLOAT_EQ(mono.buffer->channels[0][0], 0.5f);
    EXPECT_FLOAT_EQ(mono.buffer->channels[0][12345], 0.5f);
    EXPECT_FLOAT_EQ(mono.buffer->channels[0][19999], 0.0f);

    // 20000 frames at 8000 Hz last 2.5 seconds, just over this limit of 2.4, which would allow
    // 19200 frames.
    const auto tooLong = AudioFile::readMono(folder / "stereo.wav", 2.4);
    EXPECT_FALSE(tooLong.buffer);
    EXPECT_EQ(tooLong.failure, AudioFile::Failure::tooLong);
    const auto absent = AudioFile::readMono(folder / "absent.wav", 10);
    EXPECT_FALSE(absent.buffer);
    EXPECT_EQ(absent.failure, AudioFile::Failure::notAFile);
}

TEST(AudioConverterTest, ResamplingKeepsPitchAndDuration)
{
    const auto source = test::sineBuffer(441, 44100, 0.5);
    const auto converted = AudioConverter::convert(source, source.sampleRate, 48000);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->sampleRate, 48000);
    // Half a second at 48000 Hz is 24000 frames, with two frames allowed for rounding.
    EXPECT_NEAR(static_cast<double>(converted->frameCount()), 24000, 2);
    // The measurement leaves out about 1000 frames at each end, so edge effects of the resampling
    // do not disturb it.
    EXPECT_NEAR(test::zeroCrossingFrequency(converted->channels[0], 48000, 1000, 23000), 441, 0.05);
}

TEST(AudioConverterTest, RelabelledConversionLowersThePitchByTheRatio)
{
    // 13.7 cents as a frequency ratio, about 1.00794.
    const double ratio = std::pow(2.0, 13.7 / 1200.0);
    const auto source = test::sineBuffer(100, 48000, 0.5);
    // Declaring the source rate as about 47622 Hz instead of 48000 makes the same samples last
    // longer: about 24191 frames come out instead of 24000, and the 100 Hz tone drops to about
    // 99.21 Hz.
    const auto corrected = AudioConverter::convert(source, 48000 / ratio, 48000);
    ASSERT_TRUE(corrected);
    EXPECT_NEAR(static_cast<double>(corrected->frameCount()) / 24000.0, ratio, 1e-3);
    EXPECT_NEAR(test::zeroCrossingFrequency(corrected->channels[0], 48000, 1000, 23000), 100 / ratio, 0.02);
    // A source rate of zero gives no result.
    EXPECT_FALSE(AudioConverter::convert(source, 0, 48000));
}

TEST(SpscRingTest, KeepsOrderAndRefusesWhenFull)
{
    // All four slots must be usable; a ring that kept one empty to tell full from empty would
    // refuse the fourth push.
    SpscRing<int, 4> ring;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ring.push(i));
    // The refused value must not overwrite anything: the pops below still give 0 to 3 in order.
    EXPECT_FALSE(ring.push(99));
    int value = -1;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ring.pop(value));
        EXPECT_EQ(value, i);
    }
    EXPECT_FALSE(ring.pop(value));
}

} // namespace
} // namespace qv
