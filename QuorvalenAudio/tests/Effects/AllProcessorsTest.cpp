/*
 * Puts every processor in the shared table through the same harsh treatment and checks properties
 * they have in common rather than their sound: finite output, an untouched buffer when switched
 * off, and no heap use while processing. Each test builds a processor from its parameter, calls
 * prepare before enabling it, then feeds it blocks in place. State carries over between blocks and
 * between successive runs of one processor, which lets a test upset it and then look for recovery.
 * Processors with an enable flag form a second suite.
 */
#include "Effects/ProcessorTable.h"

#include "Effects/TestSignals.h"
#include "TestSampleRate.h"
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace qv {
namespace {

using test::rate;
constexpr int block = 128;

// The caller picks the seed, so a failing sample index can be reproduced by running the test
// again.
std::vector<float> noise(int count, float amplitude, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    std::vector<float> out(static_cast<std::size_t>(count));
    for (float& v : out) {
        v = uniform(generator);
    }
    return out;
}

std::vector<float> withNaNBursts(std::vector<float> signal)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Bursts of 40 samples start at 1000 and repeat every 3000, so a 12000-sample signal gets four
    // and one of 1000 samples or fewer gets none. The clean stretches between them give the
    // processor time to show whether it recovers.
    for (std::size_t i = 1000; i < signal.size(); i += 3000) {
        for (std::size_t k = 0; k < 40 && i + k < signal.size(); ++k) {
            signal[i + k] = (k % 3 == 0) ? nan : (k % 3 == 1 ? inf : -inf);
        }
    }
    return signal;
}

// The name ends up in failure messages; it is a plain pointer, so give it a string literal.
struct InputCase {
    const char* name;
    std::vector<float> samples;
};

std::vector<InputCase> inputs()
{
    const int n = 12000;
    std::vector<float> fullScale(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A square wave at full level that flips every 37 samples, which does not line up with the
        // 128-sample blocks.
        fullScale[static_cast<std::size_t>(i)] = (i / 37) % 2 == 0 ? 1.0f : -1.0f;
    }
    // Values up to 1e30 are finite floats, but squaring one overflows to infinity, so this reaches
    // arithmetic that ordinary loud input does not.
    std::vector<float> huge = noise(n, 1e30f, 7);
    const std::vector<float> phrase = test::bassPhrase(rate);
    return {{"noise", noise(n, 0.5f, 1)},
            {"silence", std::vector<float>(static_cast<std::size_t>(n), 0.0f)},
            {"fullScale", fullScale},
            {"bassPhrase", std::vector<float>(phrase.begin(), phrase.begin() + n)},
            {"nanBursts", withNaNBursts(noise(n, 0.5f, 2))},
            {"hugeValues", huge}};
}

void expectFinite(const std::vector<float>& out, const std::string& what)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        // ASSERT leaves only this helper, so a bad signal is reported once, at its first bad
        // sample, and the calling test goes on to its next case.
        ASSERT_TRUE(std::isfinite(out[i])) << what << " sample " << i;
    }
}

class EveryProcessorTest : public testing::TestWithParam<test::ProcessorCase> {
protected:
    // Takes the signal by value and returns the processed copy, so the caller's input stays
    // available for comparison. The last block may be short: 12000 samples make 93 blocks of 128
    // and one of 96.
    std::vector<float> run(test::AnyProcessor& p, std::vector<float> signal)
    {
        for (std::size_t i = 0; i < signal.size(); i += block) {
            const int n = static_cast<int>(std::min<std::size_t>(block, signal.size() - i));
            p.process(signal.data() + i, n, rate);
        }
        return signal;
    }
};

TEST_P(EveryProcessorTest, AnyInputGivesFiniteOutput)
{
    for (const InputCase& input : inputs()) {
        for (bool lively : {false, true}) {
            // A new processor for each input and setting keeps damage from one case out of the
            // next.
            auto p = GetParam().make();
            p->prepare(rate, block);
            p->setEnabled(true);
            if (lively) {
                p->setLively();
            }
            const std::vector<float> out = run(*p, input.samples);
            expectFinite(out, input.name);
            // The state recovered: a clean signal afterwards comes out finite too.
            expectFinite(run(*p, test::sine(110.0f, rate, 4800)), std::string(input.name) + " then sine");
        }
    }
}

TEST_P(EveryProcessorTest, ParametersFromADamagedPresetNeverReachTheArithmetic)
{
    // The last two values are the ordinary ends of a 0 to 1 control; the others are not numbers or
    // lie far outside it. Each pass gives the same value to every parameter at once.
    const float wild[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          1e9f,
                          -1e9f,
                          0.0f,
                          1.0f};
    for (float value : wild) {
        auto p = GetParam().make();
        p->prepare(rate, block);
        p->setEnabled(true);
        p->setEveryParameter(value);
        const std::vector<float> phrase = test::bassPhrase(rate);
        expectFinite(run(*p, {phrase.begin(), phrase.begin() + 24000}), "value " + std::to_string(value));
    }
}

// Only the processors that can be switched off; the gain stage has no enabled flag.
class EverySwitchableProcessorTest : public EveryProcessorTest {};

std::vector<test::ProcessorCase> switchableProcessors()
{
    std::vector<test::ProcessorCase> cases;
    for (const test::ProcessorCase& processorCase : test::allProcessors()) {
        if (processorCase.hasEnableFlag) {
            cases.push_back(processorCase);
        }
    }
    return cases;
}

TEST_P(EverySwitchableProcessorTest, ADisabledProcessorLeavesTheBufferBitIdentical)
{
    auto p = GetParam().make();
    p->prepare(rate, block);
    p->setEnabled(true);
    // Running while enabled first fills delay lines and filters, so a switched-off processor that
    // still let its tail through would be caught.
    run(*p, test::bassPhrase(rate));
    p->setEnabled(false);
    std::vector<float> signal = withNaNBursts(noise(9000, 0.8f, 3));
    const std::vector<float> out = run(*p, signal);
    // Comparing bytes is needed because the signal holds NaN, which is unequal to itself:
    // comparing the vectors with == would fail even on an untouched buffer.
    ASSERT_EQ(std::memcmp(out.data(), signal.data(), signal.size() * sizeof(float)), 0);
}

TEST_P(EveryProcessorTest, ProcessingAndResetNeverAllocate)
{
    auto p = GetParam().make();
    p->prepare(rate, block);
    p->setEnabled(true);
    p->setLively();
    // Both buffers are made before the guard starts, and process is called directly below, because
    // run copies its signal and that copy would be counted.
    std::vector<float> signal = test::bassPhrase(rate);
    std::vector<float> other(signal.begin(), signal.begin() + 4096);
    test::AllocationGuard guard;
    for (std::size_t i = 0; i < signal.size(); i += block) {
        p->process(signal.data() + i, static_cast<int>(std::min<std::size_t>(block, signal.size() - i)),
                   rate);
    }
    p->reset();
    // A change of sample rate is taken within the storage made by prepare.
    for (std::size_t i = 0; i < other.size(); i += block) {
        // No short last block is needed here: 4096 is exactly 32 blocks of 128.
        p->process(other.data() + i, block, 44100.0f);
    }
    EXPECT_EQ(guard.allocations(), 0);
}

// GoogleTest builds the test names from these strings, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Effects, EveryProcessorTest, testing::ValuesIn(test::allProcessors()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Effects, EverySwitchableProcessorTest, testing::ValuesIn(switchableProcessors()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace qv
