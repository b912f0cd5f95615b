/*
 * Runs the onset network from the weights in the source tree on a synthetic plucked line and
 * scores the onsets it finds. The line goes through OnsetFeatures, the network's prediction and
 * the shipped threshold to a list of times, which is compared with the onsets noted while
 * rendering. Another test checks the loaded network's layer sizes and the range of its threshold.
 */
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace qv {
namespace {

struct PluckedLine {
    std::vector<float> samples;
    std::vector<double> onsets;
};

// A bass line of plucked tones: a bright attack that darkens as it decays, ended by a short
// release, with repeated and leaping pitches, soft and loud notes, over faint hiss.
PluckedLine pluckedLine(double rate)
{
    // The fixed seed restarts on each call, and the notes are drawn before the hiss, so both
    // sample rates get the same onsets and pitches.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::normal_distribution<float> hiss(0, 0.002f);
    PluckedLine line{std::vector<float>(static_cast<std::size_t>(8 * rate)), {}};
    double time = 0.3;
    int midi = 40;
    // The last note starts before 7.4 s and sounds for at most 0.95 * 0.45 + 0.03 s, about 0.46 s,
    // so it ends inside the 8 s buffer.
    while (time < 7.4) {
        const double length = std::vector<double>{0.15, 0.2, 0.3, 0.45}[random() % 4];
        if (uniform(random) < 0.7)
            midi = std::clamp(midi + std::vector<int>{0, 0, 2, -2, 5, -5, 7, 12, -12}[random() % 9], 28, 55);
        const double frequency = 440 * std::pow(2.0, (midi - 69) / 12.0);
        const double amplitude = 0.15 + 0.5 * uniform(random);
        const double held = length * (0.6 + 0.35 * uniform(random));
        line.onsets.push_back(time);
        const auto first = static_cast<std::size_t>(time * rate);
        for (std::size_t i = first;
             i < line.samples.size() && i < first + static_cast<std::size_t>((held + 0.03) * rate); ++i) {
            const double t = static_cast<double>(i - first) / rate;
            // The release falls with a time constant of 8 ms. After the 30 ms that the loop
            // allows, about 2 % is left, so the cut is hardly a click.
            const double release = t < held ? 1 : std::exp(-(t - held) / 0.008);
            double sum = 0;
            // Higher harmonics start weaker and die sooner: the first decays at 5 per second, the
            // eighth at 26. This is what darkens the tone.
            for (int h = 1; h <= 8; ++h)
                sum += std::sin(2 * std::numbers::pi * frequency * h * t) * std::exp(-t * (2 + 3 * h)) / h;
            // Samples are added, not assigned, because a release of 30 ms can run into the next
            // note: a 0.15 s note held for 95 % leaves a gap of only 7.5 ms. The 2 ms ramp softens
            // the start.
            line.samples[i] += static_cast<float>(amplitude * std::min(1.0, t / 0.002) * release * sum);
        }
        time += length;
    }
    for (float& sample : line.samples)
        sample += hiss(random);
    return line;
}

// The share of true onsets with a detection within 50 ms, and of detections with a true onset.
std::pair<double, double> recallAndPrecision(const std::vector<double>& detected,
                                             const std::vector<double>& truth)
{
    // Matching is not one to one: two detections near the same true onset both count as right.
    const auto near = [](const std::vector<double>& times, double t) {
        return std::any_of(times.begin(), times.end(), [t](double x) { return std::abs(x - t) <= 0.05; });
    };
    const auto found = std::count_if(truth.begin(), truth.end(), [&](double t) { return near(detected, t); });
    const auto right =
        std::count_if(detected.begin(), detected.end(), [&](double t) { return near(truth, t); });
    // `truth` must not be empty, as its size is a divisor. No detections give a precision of 0
    // instead of 0 / 0.
    return {static_cast<double>(found) / static_cast<double>(truth.size()),
            detected.empty() ? 0 : static_cast<double>(right) / static_cast<double>(detected.size())};
}

TEST(ShippedOnsetNetworkTest, CommittedWeightsLoadWithAUsableThreshold)
{
    const OnsetNetworkFiles::Shipped shipped =
        OnsetNetworkFiles::load(std::filesystem::path(QV_ONSET_NETWORK_DIR));
    ASSERT_TRUE(shipped.network);
    EXPECT_EQ(shipped.network->sizes.front(), OnsetMLP::inputSize);
    EXPECT_EQ(shipped.network->sizes.back(), 1);
    EXPECT_GT(shipped.threshold, 0.05f);
    EXPECT_LT(shipped.threshold, 0.95f);
}

TEST(ShippedOnsetNetworkTest, FindsTheAttacksOfAPluckedLine)
{
    const OnsetNetworkFiles::Shipped shipped =
        OnsetNetworkFiles::load(std::filesystem::path(QV_ONSET_NETWORK_DIR));
    ASSERT_TRUE(shipped.network);
    for (const double rate : {44100.0, 48000.0}) {
        const PluckedLine line = pluckedLine(rate);
        const auto features = OnsetFeatures::compute(line.samples, rate);
        const auto detected = OnsetMLP::onsetTimes(
            shipped.network->predict(features.values, features.frameCount), shipped.threshold, 0.05);
        // Guessing at this density, notes 0.15 to 0.45 s apart, would match about a third.
        const auto [recall, precision] = recallAndPrecision(detected, line.onsets);
        EXPECT_GE(recall, 0.9) << rate;
        EXPECT_GE(precision, 0.9) << rate;
    }
}

} // namespace
} // namespace qv
