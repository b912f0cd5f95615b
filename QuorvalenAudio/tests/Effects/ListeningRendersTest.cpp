#include "Effects/ProcessorTable.h"

#include "Effects/TestSignals.h"
#include "QuorvalenAudio/Effects/AmpModelDSP.h"
#include "QuorvalenAudio/Effects/CabinetDSP.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {
namespace {

using test::rate;

// Renders of a synthesised bass phrase through each amplifier model and each pedal, written as 16-bit
// WAV files into the build tree for listening.
std::filesystem::path outputFolder()
{
    return std::filesystem::path(QV_TEST_OUTPUT_DIR) / "effects";
}

void expectWritten(const std::string& name, const std::vector<float>& samples)
{
    const std::filesystem::path path = outputFolder() / (name + ".wav");
    ASSERT_TRUE(test::writeWav(path, samples, static_cast<int>(rate))) << path;
    EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * samples.size()) << path;
}

float peakOf(const std::vector<float>& v)
{
    float m = 0.0f;
    for (float x : v) {
        m = std::max(m, std::fabs(x));
    }
    return m;
}

// Each model is audible, bounded (the cabinet may lift the amplifier's ceiling of 1 a little) and
// sounds unlike the model before it, so a model change that did not reach the processing shows here.
TEST(ListeningRendersTest, EveryAmplifierModelThroughItsCabinet)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    expectWritten("dry", phrase);
    std::vector<float> previous;
    for (AmpModel model : allAmpModels) {
        const std::string name(rawValue(model));
        AmpModelDSP amp;
        amp.currentModel = model;
        amp.gain = 0.6f;
        amp.drive = 0.3f;
        CabinetDSP cabinet;
        std::vector<float> out = test::runBlocks(amp, phrase, rate);
        out = test::runBlocks(cabinet, out, rate);
        EXPECT_GT(test::rms(out), 0.01) << name;
        EXPECT_LE(peakOf(out), 1.6f) << name;
        if (!previous.empty()) {
            std::vector<float> difference(out.size());
            std::transform(out.begin(), out.end(), previous.begin(), difference.begin(), std::minus<>());
            EXPECT_GT(test::rms(difference), 0.01 * test::rms(out)) << name;
        }
        expectWritten("amp-" + name, out);
        previous = std::move(out);
    }
}

TEST(ListeningRendersTest, EveryPedalAtItsDefaults)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    for (const test::ProcessorCase& c : test::allProcessors()) {
        auto p = c.make();
        p->prepare(rate, 128);
        p->setEnabled(true);
        std::vector<float> out = phrase;
        for (std::size_t i = 0; i < out.size(); i += 128) {
            p->process(out.data() + i, static_cast<int>(std::min<std::size_t>(128, out.size() - i)), rate);
        }
        EXPECT_GT(test::rms(out), 0.005) << c.name;
        expectWritten("pedal-" + c.name, out);
    }
}

} // namespace
} // namespace qv
