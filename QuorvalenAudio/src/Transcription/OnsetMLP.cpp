/*
 * Scores each audio frame for a note onset with a small fully connected network, then picks onset
 * times from the scores. The constructor draws the weights; fitNormalization sets the mean and
 * scale that writeInputRow applies, so it must run before rows are built from features. predict
 * and forward share layerOutputs, which trainStep also calls, and peaks reads the probabilities
 * that predict returns. The layers share one layout: weights[l] is a row-major matrix of sizes[l]
 * rows by sizes[l + 1] columns, and biases[l] holds sizes[l + 1] values.
 */
#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include "Transcription/OnsetMatrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// The most rows predict builds at once, which bounds its input buffer however long the take is.
constexpr int predictionBatch = 512;
constexpr int featuresPerFrame = OnsetFeatures::featureCount;

// A 64-bit linear congruential generator: the same seed always gives the same network.
class WeightDraws {
public:
    explicit WeightDraws(std::uint64_t seed) : state_(seed + 0x2545F4914F6CDD1DULL) {}

    // One draw by the Box-Muller method.
    float next()
    {
        // Two separate statements fix the order of the draws. Inside one expression the compiler
        // could evaluate either call first, and a seed would no longer name one network.
        const double u1 = uniform();
        const double u2 = uniform();
        return static_cast<float>(std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2));
    }

private:
    double uniform()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fill a double's precision and leave out the low bits, the weakest of
        // such a generator. The added 1e-12 keeps a zero draw away from the logarithm in next().
        return static_cast<double>(state_ >> 11) * 0x1p-53 + 1e-12;
    }

    std::uint64_t state_;
};

float logisticOf(float x)
{
    return 1.0f / (1.0f + std::exp(-x));
}

} // namespace

// Until fitNormalization runs, the zero mean and unit scale pass features through unchanged. With
// no hidden sizes the network is a single layer from the inputs to one output.
OnsetMLP::OnsetMLP(std::span<const int> hiddenSizes, std::uint64_t seed)
    : mean(featuresPerFrame, 0.0f), scale(featuresPerFrame, 1.0f)
{
    sizes.push_back(inputSize);
    sizes.insert(sizes.end(), hiddenSizes.begin(), hiddenSizes.end());
    sizes.push_back(1);
    WeightDraws normal(seed);
    for (std::size_t l = 0; l + 1 < sizes.size(); ++l) {
        const auto fanIn = static_cast<std::size_t>(sizes[l]);
        const auto outputs = static_cast<std::size_t>(sizes[l + 1]);
        // A variance of 2 / fanIn keeps the signal's size steady through rectified layers: 200
        // inputs give a spread of 0.1.
        const auto spread = static_cast<float>(std::sqrt(2.0 / static_cast<double>(fanIn)));
        std::vector<float> matrix(fanIn * outputs);
        for (float& weight : matrix)
            weight = normal.next() * spread;
        weights.push_back(std::move(matrix));
        biases.emplace_back(outputs, 0.0f);
    }
}

// Returns the output of each layer but not the input itself. The input must hold rows × inputSize
// floats; the callers bound rows first.
std::vector<std::vector<float>> OnsetMLP::layerOutputs(const float* input, int rows) const
{
    std::vector<std::vector<float>> outputs;
    const float* below = input;
    for (std::size_t l = 0; l < weights.size(); ++l) {
        const int width = sizes[l + 1];
        std::vector<float> output(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
        // Each row starts as the biases, and the product below, with beta at 1, adds the weighted
        // inputs to them. A beta of 0 would discard the biases.
        for (int row = 0; row < rows; ++row)
            std::copy(biases[l].begin(), biases[l].end(), output.begin() + static_cast<long>(row) * width);
        OnsetMatrix::multiply(false, false, rows, width, sizes[l], below, sizes[l], weights[l].data(), width,
                              1.0f, output.data(), width);
        // Hidden layers are rectified; the last goes through the logistic so that it reads as a
        // probability.
        const bool last = l + 1 == weights.size();
        for (float& value : output)
            value = last ? logisticOf(value) : std::max(value, 0.0f);
        outputs.push_back(std::move(output));
        // Taken from the stored vector, because output was emptied by the move.
        below = outputs.back().data();
    }
    return outputs;
}

// Entry 0 of the result is a copy of the input rows, and entry l + 1 is the output of layer l.
std::vector<std::vector<float>> OnsetMLP::forward(std::span<const float> input, int rows) const
{
    rows = std::clamp(rows, 0, static_cast<int>(input.size() / inputSize));
    std::vector<std::vector<float>> activations{
        {input.begin(), input.begin() + static_cast<long>(rows) * inputSize}};
    for (std::vector<float>& output : layerOutputs(input.data(), rows))
        activations.push_back(std::move(output));
    return activations;
}

void OnsetMLP::writeInputRow(std::span<const float> featureValues, int frameCount, int centre,
                             std::span<float> into, std::size_t at) const
{
    float* out = into.data() + at;
    // The context window repeats the edge frame where it leaves the take: at centre 0, every
    // negative offset reads frame 0. frameCount must be at least 1, or the clamp's bounds would
    // cross.
    for (int offset = -contextFrames; offset <= contextFrames; ++offset) {
        const int source = std::clamp(centre + offset, 0, frameCount - 1);
        const float* frame = featureValues.data() + static_cast<std::size_t>(source) * featuresPerFrame;
        for (std::size_t f = 0; f < featuresPerFrame; ++f)
            *out++ = (frame[f] - mean[f]) * scale[f];
    }
}

std::vector<float> OnsetMLP::predict(std::span<const float> featureValues, int frameCount) const
{
    frameCount = std::clamp(frameCount, 0, static_cast<int>(featureValues.size() / featuresPerFrame));
    std::vector<float> probabilities;
    probabilities.reserve(static_cast<std::size_t>(std::max(frameCount, 0)));
    std::vector<float> rows(static_cast<std::size_t>(std::min(frameCount, predictionBatch)) * inputSize);
    // 1200 frames run as batches of 512, 512 and 176. Rows are cut from the whole take, so the
    // context reaches across batch borders and batching does not change what a frame sees.
    for (int first = 0; first < frameCount; first += predictionBatch) {
        const int count = std::min(predictionBatch, frameCount - first);
        for (int i = 0; i < count; ++i)
            writeInputRow(featureValues, frameCount, first + i, rows,
                          static_cast<std::size_t>(i) * inputSize);
        const std::vector<float> output = layerOutputs(rows.data(), count).back();
        probabilities.insert(probabilities.end(), output.begin(), output.end());
    }
    return probabilities;
}

void OnsetMLP::fitNormalization(std::span<const OnsetFeatures::Features> takes)
{
    std::vector<double> sums(featuresPerFrame, 0.0);
    std::vector<double> squares(featuresPerFrame, 0.0);
    double frames = 0;
    for (const OnsetFeatures::Features& take : takes) {
        for (int k = 0; k < take.frameCount; ++k) {
            const float* frame = take.values.data() + static_cast<std::size_t>(k) * featuresPerFrame;
            for (std::size_t f = 0; f < featuresPerFrame; ++f) {
                sums[f] += frame[f];
                squares[f] += static_cast<double>(frame[f]) * frame[f];
            }
        }
        frames += take.frameCount;
    }
    // With no frames at all, this avoids dividing by zero and leaves a mean of 0.
    const double divisor = std::max(frames, 1.0);
    for (std::size_t f = 0; f < featuresPerFrame; ++f) {
        const double average = sums[f] / divisor;
        // The floor keeps a constant feature, or a variance rounded below zero, from giving an
        // infinite or NaN scale; the scale therefore stops at about 1000.
        const double variance = std::max(squares[f] / divisor - average * average, 1e-6);
        mean[f] = static_cast<float>(average);
        scale[f] = static_cast<float>(1 / std::sqrt(variance));
    }
}

std::vector<OnsetMLP::Peak> OnsetMLP::peaks(std::span<const float> probabilities, float threshold,
                                            double minimumInterval)
{
    std::vector<Peak> result;
    if (probabilities.size() < 3)
        return result;
    const double frame = OnsetFeatures::frameSeconds;
    // Spacing is counted in whole frames: differences of frame times in seconds fall a hair
    // short of the spacing (0.15 − 0.10 < 0.05) and would drop peaks lying exactly at it.
    const long spacing = std::lround(minimumInterval / frame);
    long lastKept = 0;
    for (std::size_t k = 1; k + 1 < probabilities.size(); ++k) {
        const float p = probabilities[k];
        // Equal neighbours pass, so both frames of a flat top such as 0.2, 0.9, 0.9, 0.2 qualify,
        // and a spacing of two frames or more keeps the first. The first and last frames lack a
        // neighbour and are never peaks.
        if (p < threshold || p < probabilities[k - 1] || p < probabilities[k + 1])
            continue;
        // The earlier peak wins: one that comes too soon after it is dropped even when stronger.
        // The empty test lets the first peak through, since lastKept does not yet name a real one.
        if (result.empty() || static_cast<long>(k) - lastKept >= spacing) {
            result.push_back({static_cast<double>(k) * frame, p});
            lastKept = static_cast<long>(k);
        }
    }
    return result;
}

std::vector<double> OnsetMLP::onsetTimes(std::span<const float> probabilities, float threshold,
                                         double minimumInterval)
{
    std::vector<double> times;
    for (const Peak& peak : peaks(probabilities, threshold, minimumInterval))
        times.push_back(peak.time);
    return times;
}

} // namespace qv
