#include "Effects/ProcessorTable.h"

#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Every processor renders two seconds of the benchmark's plucked A1 at its defaults and at settings
// that switch every stage on, and the result must stay what it was when the references were made:
// optimisations may reorder nothing that changes a sample by more than 1e-5 of full scale.
//
// A reference holds a 64-bit hash of the exact bits of the whole render, every 127th sample and the
// last 128 samples. A render with the same hash is bit-exact; any other render is compared sample by
// sample wherever the reference keeps one. To remake the references from the code as it is, run this
// test with QV_WRITE_REFERENCE_RENDERS=1.

using test::rate;
constexpr int referenceBlock = 128;
constexpr std::uint32_t frameCount = 96000;
constexpr std::uint32_t stride = 127;
constexpr std::uint32_t tailLength = 128;
constexpr float tolerance = 1e-5f;
constexpr char magic[4] = {'Q', 'V', 'R', 'R'};
constexpr std::uint32_t version = 1;

// Made once: every render starts from a copy of the same samples.
const std::vector<float>& pluckedA1()
{
    static const std::vector<float> samples = [] {
        std::vector<float> s(frameCount);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = std::fmod(static_cast<double>(i) / rate, 0.25);
            double v = 0.0;
            for (int h = 1; h <= 6; ++h) {
                v += std::sin(2.0 * M_PI * 55.0 * h * t) * std::exp(-t * (3.0 + h)) / h;
            }
            s[i] = static_cast<float>(0.5 * v);
        }
        return s;
    }();
    return samples;
}

std::uint64_t hashOf(const std::vector<float>& samples)
{
    std::uint64_t h = 14695981039346656037ull;
    for (float v : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            h = (h ^ ((bits >> (8 * b)) & 0xffu)) * 1099511628211ull;
        }
    }
    return h;
}

struct Kept {
    std::vector<std::uint32_t> indices;
    std::vector<float> values;
};

std::vector<std::uint32_t> keptIndices()
{
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < frameCount - tailLength; i += stride) {
        indices.push_back(i);
    }
    for (std::uint32_t i = frameCount - tailLength; i < frameCount; ++i) {
        indices.push_back(i);
    }
    return indices;
}

struct Reference {
    std::uint64_t hash = 0;
    std::vector<float> kept;
};

template <typename T> void put(std::ofstream& out, T value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T> bool take(const std::vector<char>& bytes, std::size_t& at, T& value)
{
    if (bytes.size() - at < sizeof value) {
        return false;
    }
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

// Written straight into the source tree: the references are made once, on purpose, and committed.
bool writeReference(const std::filesystem::path& path, const std::vector<float>& render)
{
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(magic, sizeof magic);
        put(out, version);
        put(out, frameCount);
        put(out, stride);
        put(out, tailLength);
        put(out, hashOf(render));
        for (std::uint32_t i : keptIndices()) {
            put(out, render[i]);
        }
        out.flush();
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

// Empty when the file is missing, of another version or layout, or cut short.
std::optional<Reference> readReference(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t at = 0;
    char head[4] = {};
    std::uint32_t fileVersion = 0;
    std::uint32_t frames = 0;
    std::uint32_t fileStride = 0;
    std::uint32_t tail = 0;
    Reference reference;
    if (bytes.size() < sizeof head) {
        return std::nullopt;
    }
    std::memcpy(head, bytes.data(), sizeof head);
    at = sizeof head;
    if (std::memcmp(head, magic, sizeof magic) != 0 || !take(bytes, at, fileVersion) || fileVersion != version
        || !take(bytes, at, frames) || !take(bytes, at, fileStride) || !take(bytes, at, tail)
        || frames != frameCount || fileStride != stride || tail != tailLength
        || !take(bytes, at, reference.hash)) {
        return std::nullopt;
    }
    const std::size_t count = keptIndices().size();
    if (bytes.size() - at != count * sizeof(float)) {
        return std::nullopt;
    }
    reference.kept.resize(count);
    std::memcpy(reference.kept.data(), bytes.data() + at, count * sizeof(float));
    return reference;
}

struct RenderCase {
    test::ProcessorCase processor;
    bool lively;
    [[nodiscard]] std::string name() const { return processor.name + (lively ? "Lively" : "Defaults"); }
};

void PrintTo(const RenderCase& c, std::ostream* out)
{
    *out << c.name();
}

std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases;
    for (const test::ProcessorCase& processor : test::allProcessors()) {
        cases.push_back({processor, false});
        cases.push_back({processor, true});
    }
    return cases;
}

std::vector<float> render(const RenderCase& c, int blockSize)
{
    auto p = c.processor.make();
    p->prepare(rate, blockSize);
    p->setEnabled(true);
    if (c.lively) {
        p->setLively();
    }
    std::vector<float> signal = pluckedA1();
    for (std::size_t i = 0; i < signal.size(); i += static_cast<std::size_t>(blockSize)) {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(blockSize), signal.size() - i);
        p->process(signal.data() + i, static_cast<int>(n), rate);
    }
    return signal;
}

class ReferenceRendersTest : public testing::TestWithParam<RenderCase> {};

TEST_P(ReferenceRendersTest, EverySampleMatchesTheReference)
{
    const RenderCase& c = GetParam();
    const std::filesystem::path path =
        std::filesystem::path(QV_TEST_DATA_DIR) / "renders" / (c.name() + ".f32");
    const std::vector<float> out = render(c, referenceBlock);
    if (std::getenv("QV_WRITE_REFERENCE_RENDERS") != nullptr) {
        ASSERT_TRUE(writeReference(path, out)) << path;
        GTEST_SKIP() << "reference written";
    }
    const std::optional<Reference> reference = readReference(path);
    ASSERT_TRUE(reference.has_value()) << path;
    const bool bitExact = hashOf(out) == reference->hash;
    RecordProperty("bitExact", bitExact ? "yes" : "no");
    if (bitExact) {
        return;
    }
    const std::vector<std::uint32_t> indices = keptIndices();
    float worst = 0.0f;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const float deviation = std::fabs(out[indices[k]] - reference->kept[k]);
        ASSERT_LE(deviation, tolerance) << "sample " << indices[k];
        worst = std::max(worst, deviation);
    }
    std::ostringstream text;
    text << std::scientific << std::setprecision(2) << worst;
    RecordProperty("maxDeviation", text.str());
}

// The amplifier and the cabinet work sample by sample behind their buffer-wide set-up, so any cut of
// the signal into buffers, however short or odd, gives the very same samples.
class BufferSizeTest : public testing::TestWithParam<RenderCase> {};

TEST_P(BufferSizeTest, AnyBufferSizeGivesTheSameSamples)
{
    const std::vector<float> reference = render(GetParam(), referenceBlock);
    for (int size : {1, 3, 64, 100, 509}) {
        const std::vector<float> out = render(GetParam(), size);
        ASSERT_EQ(std::memcmp(out.data(), reference.data(), out.size() * sizeof(float)), 0) << size;
    }
}

std::vector<RenderCase> amplifierAndCabinetCases()
{
    std::vector<RenderCase> cases;
    for (const RenderCase& c : renderCases()) {
        if (c.processor.name.starts_with("Amp") || c.processor.name.starts_with("Cabinet")) {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Effects, ReferenceRendersTest, testing::ValuesIn(renderCases()),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(Effects, BufferSizeTest, testing::ValuesIn(amplifierAndCabinetCases()),
                         [](const auto& info) { return info.param.name(); });

} // namespace
} // namespace qv
