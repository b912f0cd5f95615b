#include "QuorvalenBacking/Samples/AudioFileReader.h"

#include "Samples/SampleFixtures.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

using test::sampleFixture;
using test::WavDepth;

// A 16-bit WAV file of `channels` channels and `frames` frames at 48 kHz whose sample of
// channel c in frame f is 100 × c + f.
void writeManyChannels(const std::filesystem::path& path, int channels, int frames)
{
    std::string data;
    const auto add = [&data](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) {
            data.push_back(static_cast<char>((value >> (8 * b)) & 0xFFU));
        }
    };
    const auto blockBytes = static_cast<std::uint32_t>(2 * channels);
    const auto dataBytes = blockBytes * static_cast<std::uint32_t>(frames);
    data += "RIFF";
    add(36 + dataBytes, 4);
    data += "WAVEfmt ";
    add(16, 4);
    add(1, 2);
    add(static_cast<std::uint32_t>(channels), 2);
    add(48000, 4);
    add(48000 * blockBytes, 4);
    add(blockBytes, 2);
    add(16, 2);
    data += "data";
    add(dataBytes, 4);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            add(static_cast<std::uint32_t>(100 * c + f), 2);
        }
    }
    std::ofstream(path, std::ios::binary) << data;
}

// Both channels as floats, each sample read as the instruments read it.
std::pair<std::vector<float>, std::vector<float>> floatsOf(const SampleFile& file)
{
    return file.visit([](const auto& channels) {
        std::pair<std::vector<float>, std::vector<float>> floats;
        for (const auto sample : channels.left) {
            floats.first.push_back(SampleFile::toFloat(sample));
        }
        for (const auto sample : channels.right) {
            floats.second.push_back(SampleFile::toFloat(sample));
        }
        return floats;
    });
}

TEST(AudioFileReader, monoGivesItsChannelTwiceAndMoreChannelsGiveTheFirstTwo)
{
    const auto mono = AudioFileReader::read(sampleFixture("audio/mono.wav"));
    ASSERT_TRUE(mono);
    ASSERT_EQ(mono->left.size(), 64U);
    EXPECT_EQ(mono->left, mono->right);
    EXPECT_FLOAT_EQ(mono->left[10], 1000.0F / 32768);
    EXPECT_EQ(mono->sampleRate, 44100);

    const auto three = AudioFileReader::read(sampleFixture("audio/three-channels.wav"));
    ASSERT_TRUE(three);
    ASSERT_EQ(three->left.size(), 32U);
    ASSERT_EQ(three->right.size(), 32U);
    EXPECT_FLOAT_EQ(three->left[5], 40.0F / 32768);
    EXPECT_FLOAT_EQ(three->right[5], -40.0F / 32768);
    // The file's own rate, not the rate anything renders at.
    EXPECT_EQ(three->sampleRate, 48000);

    // However many channels a file has, its first two are read.
    const test::TemporaryFolder folder;
    for (const int channels : {8, 65, 300}) {
        SCOPED_TRACE(channels);
        const auto path = folder / "many.wav";
        writeManyChannels(path, channels, 5);
        const auto many = AudioFileReader::read(path);
        ASSERT_TRUE(many);
        ASSERT_EQ(many->left.size(), 5U);
        EXPECT_FLOAT_EQ(many->left[3], 3.0F / 32768);
        EXPECT_FLOAT_EQ(many->right[3], 103.0F / 32768);
    }
}

// The same levels at three depths: the 16-bit file is held as its frames, in half the memory,
// and reads back as exactly the floats `read` gives; the others are held as those floats.
TEST(AudioFileReader, aSixteenBitFileIsHeldAsItsFramesAndReadsAsItsFloats)
{
    const test::TemporaryFolder folder;
    const std::vector<std::int16_t> left{0, 1, -1, 32767, -32768, 12345, -9876};
    const std::vector<std::int16_t> right{-32768, 7, 32767, -2, 0, 3, 20000};
    std::vector<float> expected;
    for (const std::int16_t sample : left) {
        expected.push_back(static_cast<float>(sample) / 32768);
    }
    const struct {
        WavDepth depth;
        bool sixteenBit;
    } cases[] = {{WavDepth::pcm16, true}, {WavDepth::pcm24, false}, {WavDepth::float32, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.depth));
        const auto path = folder / "file.wav";
        test::writeWav(path, left, right, c.depth);
        const auto floats = AudioFileReader::read(path);
        const auto file = AudioFileReader::readSampleFile(path);
        ASSERT_TRUE(floats && file);
        EXPECT_EQ(floats->left, expected);
        EXPECT_EQ(file->is16Bit(), c.sixteenBit);
        EXPECT_EQ(file->frames(), left.size());
        EXPECT_EQ(file->bytes(), 2 * left.size() * (c.sixteenBit ? 2 : 4));
        EXPECT_EQ(floatsOf(*file), std::pair(floats->left, floats->right));
    }
    // A mono file gives its channel twice as `read` does.
    const auto mono = AudioFileReader::readSampleFile(sampleFixture("audio/mono.wav"));
    ASSERT_TRUE(mono);
    EXPECT_TRUE(mono->is16Bit());
    const auto monoFloats = AudioFileReader::read(sampleFixture("audio/mono.wav"));
    EXPECT_EQ(floatsOf(*mono), std::pair(monoFloats->left, monoFloats->right));
}

TEST(AudioFileReader, aFileCutShortGivesTheFramesItHolds)
{
    // The header promises 64 frames; the data holds 10.
    const auto cut = AudioFileReader::read(sampleFixture("audio/cut-short.wav"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->left.size(), 10U);
    EXPECT_EQ(cut->right, cut->left);
}

// The opening is the whole read's first frames up to the time and one more, at the file's own
// rate; a file shorter than the time is read whole.
TEST(AudioFileReader, anOpeningIsTheStartOfTheWholeRead)
{
    struct Case {
        const char* file;
        double seconds;
        std::size_t frames;
    };
    for (const Case& c : {Case{"audio/mono.wav", 0.0002, 9}, Case{"audio/three-channels.wav", 0.0001, 5},
                          Case{"audio/mono.wav", 1.0, 64}, Case{"audio/cut-short.wav", 1.0, 10},
                          Case{"audio/mono.wav", 0, 1}}) {
        SCOPED_TRACE(c.file);
        const auto whole = AudioFileReader::read(sampleFixture(c.file));
        const auto opening = AudioFileReader::readOpening(sampleFixture(c.file), c.seconds);
        ASSERT_TRUE(whole && opening);
        ASSERT_EQ(opening->left.size(), c.frames);
        const auto frames = static_cast<std::ptrdiff_t>(c.frames);
        EXPECT_EQ(opening->left, std::vector<float>(whole->left.begin(), whole->left.begin() + frames));
        EXPECT_EQ(opening->right, std::vector<float>(whole->right.begin(), whole->right.begin() + frames));
        EXPECT_EQ(opening->sampleRate, whole->sampleRate);
    }
    EXPECT_FALSE(AudioFileReader::readOpening(sampleFixture("audio/not-audio.wav"), 1.0));
}

TEST(AudioFileReader, aFileOfNoFramesGivesTwoEmptyChannels)
{
    const auto empty = AudioFileReader::read(sampleFixture("audio/empty.wav"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->left.empty());
    EXPECT_TRUE(empty->right.empty());
}

TEST(AudioFileReader, whatCannotBeReadGivesNothing)
{
    const auto fifo = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "audio-file-reader.fifo";
    std::filesystem::create_directories(fifo.parent_path());
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path :
         {sampleFixture("audio/absent.wav"), sampleFixture("audio/truncated.wav"),
          sampleFixture("audio/not-audio.wav"), sampleFixture("audio"), fifo}) {
        EXPECT_FALSE(AudioFileReader::read(path)) << path;
        EXPECT_FALSE(AudioFileReader::readSampleFile(path)) << path;
    }
    std::filesystem::remove(fifo);
}

} // namespace
} // namespace qv
