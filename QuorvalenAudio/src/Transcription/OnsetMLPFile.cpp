#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include "QuorvalenModels/Storage/AtomicFile.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qv {

namespace {

// Far above any network worth shipping, and low enough that the sizes' products never
// overflow: a file declaring more is refused before anything is allocated.
constexpr std::int32_t largestWeightsLayerCount = 16;
constexpr std::int32_t largestWeightsWidth = 1 << 16;
constexpr std::size_t largestWeightsFileBytes = 256U * 1024 * 1024;

void appendWeightsWord(std::vector<std::uint8_t>& bytes, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

void appendWeightsFloats(std::vector<std::uint8_t>& bytes, const std::vector<float>& values)
{
    for (const float value : values)
        appendWeightsWord(bytes, std::bit_cast<std::uint32_t>(value));
}

// Little-endian words read from the front of a byte span; every read is checked by the
// caller against the length first.
class WeightsReader {
public:
    explicit WeightsReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remainingWords() const { return (bytes_.size() - position_) / 4; }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(bytes_[position_++]) << (8 * i);
        return value;
    }
    std::int32_t integer() { return std::bit_cast<std::int32_t>(word()); }
    std::vector<float> floats(std::size_t count)
    {
        std::vector<float> values(count);
        for (float& value : values)
            value = std::bit_cast<float>(word());
        return values;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The floats that follow the sizes: mean, scale, then every layer's weights and biases.
std::size_t weightsFloatsAfterSizes(const std::vector<int>& sizes)
{
    std::size_t count = 2 * OnsetFeatures::featureCount;
    for (std::size_t l = 0; l + 1 < sizes.size(); ++l)
        count += static_cast<std::size_t>(sizes[l] + 1) * static_cast<std::size_t>(sizes[l + 1]);
    return count;
}

// The declared sizes, when they describe a network this program can run: at least the input
// and the output layer, inputSize inputs, one output, every width positive and bounded.
std::optional<std::vector<int>> readWeightsSizes(WeightsReader& reader)
{
    const std::int32_t count = reader.integer();
    if (count < 2 || count > largestWeightsLayerCount
        || reader.remainingWords() < static_cast<std::size_t>(count))
        return std::nullopt;
    std::vector<int> sizes;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t width = reader.integer();
        if (width < 1 || width > largestWeightsWidth)
            return std::nullopt;
        sizes.push_back(width);
    }
    if (sizes.front() != OnsetMLP::inputSize || sizes.back() != 1)
        return std::nullopt;
    return sizes;
}

bool allFinite(const std::vector<float>& values)
{
    return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

} // namespace

std::error_code OnsetMLP::save(const std::filesystem::path& path) const
{
    std::vector<std::uint8_t> bytes;
    appendWeightsWord(bytes, static_cast<std::uint32_t>(sizes.size()));
    for (const int width : sizes)
        appendWeightsWord(bytes, static_cast<std::uint32_t>(width));
    appendWeightsFloats(bytes, mean);
    appendWeightsFloats(bytes, scale);
    for (std::size_t l = 0; l < weights.size(); ++l) {
        appendWeightsFloats(bytes, weights[l]);
        appendWeightsFloats(bytes, biases[l]);
    }
    try {
        writeFileAtomically(path, bytes);
    } catch (const std::system_error& error) {
        return error.code();
    }
    return {};
}

std::optional<OnsetMLP> OnsetMLP::load(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readWholeFile(path, largestWeightsFileBytes);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return read(bytes);
}

std::optional<OnsetMLP> OnsetMLP::read(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() <= 8 || bytes.size() % 4 != 0)
        return std::nullopt;
    WeightsReader reader(bytes);
    std::optional<std::vector<int>> sizes = readWeightsSizes(reader);
    // The file must hold exactly the declared network: nothing missing, nothing after it.
    if (!sizes || reader.remainingWords() != weightsFloatsAfterSizes(*sizes))
        return std::nullopt;
    OnsetMLP network;
    network.sizes = std::move(*sizes);
    network.mean = reader.floats(OnsetFeatures::featureCount);
    network.scale = reader.floats(OnsetFeatures::featureCount);
    for (std::size_t l = 0; l + 1 < network.sizes.size(); ++l) {
        const auto inputs = static_cast<std::size_t>(network.sizes[l]);
        const auto outputs = static_cast<std::size_t>(network.sizes[l + 1]);
        network.weights.push_back(reader.floats(inputs * outputs));
        network.biases.push_back(reader.floats(outputs));
    }
    // A NaN or an infinity in any weight turns every onset strength into NaN.
    if (!allFinite(network.mean) || !allFinite(network.scale)
        || !std::all_of(network.weights.begin(), network.weights.end(), allFinite)
        || !std::all_of(network.biases.begin(), network.biases.end(), allFinite))
        return std::nullopt;
    return network;
}

} // namespace qv
