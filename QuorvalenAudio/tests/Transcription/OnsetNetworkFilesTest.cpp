/*
 * Checks how a trained network and its threshold are stored, found and loaded. Saved networks are
 * inspected byte by byte, then valid files are damaged one word at a time to see that reading
 * refuses them. The later tests cover the threshold text, the search for the resource folder, and
 * finally the load that joins weights and threshold. The fixture gives each test an empty folder
 * of its own, so files left by one cannot influence another.
 */
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"
#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

class OnsetNetworkFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, and emptied first because an earlier run may have left
        // files that would make a missing-file check fail.
        folder_ = fs::path(QV_TEST_OUTPUT_DIR) / "onset-network"
                  / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    fs::path write(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned. Binary mode keeps line endings as given, which the
        // threshold texts depend on.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }

    static std::vector<std::uint8_t> bytesOf(const fs::path& path)
    {
        std::ifstream input(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(input), {}};
    }

    fs::path folder_;
};

std::vector<float> gaussianValues(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> normal;
    std::vector<float> values(count);
    for (float& value : values)
        value = normal(random);
    return values;
}

// Overwrites four bytes in little-endian order whatever the host's own order, so -3 becomes FD FF
// FF FF. The caller must leave four bytes from that position on.
void putWeightsWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

TEST_F(OnsetNetworkFilesTest, SavedNetworkReadsBackWithTheSamePredictions)
{
    OnsetMLP network(std::vector<int>{6, 3}, 9);
    // Non-zero means and biases, so that a field lost on the way could not pass for its default of
    // zero.
    network.mean = gaussianValues(80, 1);
    network.biases[0] = gaussianValues(6, 2);
    const fs::path path = folder_ / "onset.bin";
    // save returns an error code, which is false on success.
    ASSERT_FALSE(network.save(path));

    const std::vector<std::uint8_t> bytes = bytesOf(path);
    // Means and scales (160), then weights and biases of each layer. The exact length shows that
    // nothing else, such as a step count, is stored.
    const std::size_t floats = 160 + 2480 * 6 + 6 + 6 * 3 + 3 + 3 * 1 + 1;
    ASSERT_EQ(bytes.size(), 4 * (1 + 4) + 4 * floats);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8)),
              (std::vector<std::uint8_t>{4, 0, 0, 0, 0xB0, 0x09, 0, 0})); // 4 sizes, then 2480
    std::uint32_t firstMean = 0;
    // The header takes 4 * (1 + 4) = 20 bytes, so the first mean starts at byte 20.
    for (int i = 0; i < 4; ++i)
        firstMean |= static_cast<std::uint32_t>(bytes[20 + static_cast<std::size_t>(i)]) << (8 * i);
    EXPECT_EQ(std::bit_cast<float>(firstMean), network.mean[0]);

    const std::optional<OnsetMLP> loaded = OnsetMLP::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->sizes, network.sizes);
    EXPECT_EQ(loaded->step(), 0);
    const std::vector<float> features = gaussianValues(40 * 80, 3);
    // Exact equality is fair: the floats are stored bit for bit and go through the same
    // computation.
    EXPECT_EQ(loaded->predict(features, 40), network.predict(features, 40));
}

TEST_F(OnsetNetworkFilesTest, SaveReportsTheFileSystemError)
{
    const OnsetMLP network(std::vector<int>{2}, 1);
    // The missing folder is not created; the error is reported instead.
    EXPECT_TRUE(network.save(folder_ / "missing-folder" / "onset.bin"));
}

TEST_F(OnsetNetworkFilesTest, MalformedFilesYieldNoNetwork)
{
    ASSERT_FALSE(OnsetMLP(std::vector<int>{4}, 1).save(folder_ / "valid.bin"));
    // The offsets below follow from this file: the count 3 at byte 0, sizes 2480, 4 and 1 at 4, 8
    // and 12, means from 16, and the first weight at 16 + 4 * 160 = 656.
    const std::vector<std::uint8_t> valid = bytesOf(folder_ / "valid.bin");
    ASSERT_TRUE(OnsetMLP::read(valid));
    ASSERT_FALSE(OnsetMLP(std::vector<int>{}, 1).save(folder_ / "no-hidden.bin"));
    EXPECT_TRUE(OnsetMLP::load(folder_ / "no-hidden.bin")); // input and output alone still make a network

    const auto nanBits = std::bit_cast<std::int32_t>(std::numeric_limits<float>::quiet_NaN());
    const auto infinityBits = std::bit_cast<std::int32_t>(std::numeric_limits<float>::infinity());
    const auto minusInfinityBits = std::bit_cast<std::int32_t>(-std::numeric_limits<float>::infinity());
    struct Case {
        const char* name;
        std::size_t at; // the word changed, in bytes
        std::int32_t value;
        long lengthChange;
    };
    // Each case changes one word; those about length rewrite the count 3 unchanged and then
    // resize. The huge values must be refused before memory is reserved: a width of 2^28 would
    // mean about 2.7 TB of weights in the first layer alone, and 2^30 sizes take 2^32 bytes, which
    // wraps to 0 in 32 bits.
    const Case cases[] = {
        {"first size not 2480", 4, 2479, 0},
        {"one size only", 0, 1, 0},
        {"no size", 0, 0, 0},
        {"negative count", 0, -3, 0},
        {"more sizes than the file holds", 0, 1 << 30, 0},
        {"zero hidden width", 8, 0, 0},
        {"negative hidden width", 8, -4, 0},
        {"huge hidden width", 8, 1 << 28, 0},
        {"last size not 1", 12, 2, 0},
        {"one float short", 0, 3, -4},
        {"one float too many", 0, 3, 4},
        {"a stray byte", 0, 3, 1},
        // Non-finite values: every strength the network gives would be NaN.
        {"NaN mean", 16, nanBits, 0},
        {"infinite first weight", 16 + 4 * 160, infinityBits, 0},
        {"minus infinite last bias", valid.size() - 4, minusInfinityBits, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = valid;
        putWeightsWord(bytes, c.at, c.value);
        // The size is made signed before the change is added, since the change can be negative.
        // Bytes gained are zeros.
        bytes.resize(static_cast<std::size_t>(static_cast<long>(bytes.size()) + c.lengthChange), 0);
        EXPECT_FALSE(OnsetMLP::read(bytes)) << c.name;
    }
    // Whole files of the declared length, but not of a network this program can run.
    OnsetMLP twoOutputs(std::vector<int>{4}, 1);
    // The arrays are resized along with the sizes (4 * 2 weights and 2 biases), so the length
    // agrees with the header and cannot be the ground for refusal.
    twoOutputs.sizes.back() = 2;
    twoOutputs.weights.back().resize(8);
    twoOutputs.biases.back().resize(2);
    OnsetMLP otherInputs(std::vector<int>{4}, 1);
    otherInputs.sizes.front() = 80;
    otherInputs.weights.front().resize(80 * 4);
    for (const OnsetMLP& network : {twoOutputs, otherInputs}) {
        ASSERT_FALSE(network.save(folder_ / "other.bin"));
        EXPECT_FALSE(OnsetMLP::load(folder_ / "other.bin")) << network.sizes.front();
    }
    // Eight bytes hold the count and the first size, so the file ends inside its own header.
    EXPECT_FALSE(OnsetMLP::read(std::vector<std::uint8_t>(valid.begin(), valid.begin() + 8)));
    EXPECT_FALSE(OnsetMLP::read({}));
    EXPECT_FALSE(OnsetMLP::load(folder_ / "nothing-here.bin"));
    EXPECT_FALSE(OnsetMLP::load(folder_));
}

TEST_F(OnsetNetworkFilesTest, ThresholdTextFallsBackToOneHalf)
{
    struct Case {
        std::string text;
        float expected;
    };
    // Once surrounding white space is gone, the whole text has to be one finite number. A decimal
    // comma, a second number or a trailing letter brings the fallback, never the part that could
    // be read.
    const Case cases[] = {
        {"0.42", 0.42f}, {" \t0.3\r\n\n", 0.3f}, {"+0.7", 0.7f}, {"1e-1", 0.1f},
        {"", 0.5f},      {"  \n", 0.5f},         {"0,4", 0.5f},  {"0.4 0.5", 0.5f},
        {"abc", 0.5f},   {"nan", 0.5f},          {"inf", 0.5f},  {"0.4x", 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OnsetNetworkFiles::readThreshold(write("onset.seuil", c.text)), c.expected) << c.text;
    EXPECT_FLOAT_EQ(OnsetNetworkFiles::readThreshold(folder_ / "missing.seuil"), 0.5f);
}

TEST_F(OnsetNetworkFilesTest, FolderIsFoundInABuildTreeOrAnInstallation)
{
    const fs::path build = folder_ / "build";
    const fs::path installed = folder_ / "prefix";
    fs::create_directories(build / "resources" / "Transcription");
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "share" / "quorvalen" / "Transcription");
    EXPECT_EQ(OnsetNetworkFiles::locate(build), build / "resources" / "Transcription");
    // Paths compare by their text, so the result must name the prefix directly; a path through
    // bin/.. would lead to the same folder and still fail.
    EXPECT_EQ(OnsetNetworkFiles::locate(installed / "bin"),
              installed / "share" / "quorvalen" / "Transcription");
    EXPECT_FALSE(OnsetNetworkFiles::locate(folder_ / "elsewhere"));
}

TEST_F(OnsetNetworkFilesTest, ThresholdIsReadOnlyBesideLoadedWeights)
{
    const auto none = OnsetNetworkFiles::load(std::nullopt);
    EXPECT_FALSE(none.network);
    // A threshold of 0 goes with having no network, whereas 0.5 stands for weights without a
    // readable threshold.
    EXPECT_EQ(none.threshold, 0.0f);

    write("onset.seuil", "0.61");
    const auto withoutWeights = OnsetNetworkFiles::load(folder_);
    EXPECT_FALSE(withoutWeights.network);
    EXPECT_EQ(withoutWeights.threshold, 0.0f);

    ASSERT_FALSE(OnsetMLP(std::vector<int>{2}, 1).save(folder_ / "onset.bin"));
    const auto shipped = OnsetNetworkFiles::load(folder_);
    EXPECT_TRUE(shipped.network);
    EXPECT_FLOAT_EQ(shipped.threshold, 0.61f);

    fs::remove(folder_ / "onset.seuil");
    EXPECT_FLOAT_EQ(OnsetNetworkFiles::load(folder_).threshold, 0.5f);
}

} // namespace
} // namespace qv
