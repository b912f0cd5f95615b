/*
 * Exercises the onset network from seeded initialisation through input rows, forward pass, batched
 * prediction, normalisation and training to the picking of peaks. Results are compared with a
 * plain double-precision computation or with values worked out by hand, so the matrix code is not
 * checked against itself. Two layers of input matter here: predict takes raw features and
 * normalises them into context rows, while forward and trainStep take rows that are already built.
 * Fixed seeds make the random data repeatable.
 */
#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace qv {
namespace {

// 2480 values: 31 frames of context times 80 features.
constexpr int inputs = OnsetMLP::inputSize;

std::vector<float> randomValues(std::size_t count, unsigned seed, float spread = 1.0f)
{
    // A generator built anew for each call makes the values depend on the arguments alone, not on
    // which tests ran before. The distribution's algorithm is left to the standard library, so
    // exact values can differ between platforms.
    std::mt19937 random(seed);
    std::normal_distribution<float> normal(0.0f, spread);
    std::vector<float> values(count);
    for (float& value : values)
        value = normal(random);
    return values;
}

// A network with random biases and normalisation too, so that every parameter matters.
OnsetMLP randomNetwork(std::vector<int> hidden)
{
    OnsetMLP network(hidden, 11);
    // A seed per layer keeps the bias vectors from sharing the same leading values.
    for (std::size_t l = 0; l < network.biases.size(); ++l)
        network.biases[l] = randomValues(network.biases[l].size(), 20 + static_cast<unsigned>(l), 0.1f);
    network.mean = randomValues(80, 30, 0.5f);
    // The assignment yields a reference to network.scale, so the loop edits the member in place.
    // The result is at least 1, which keeps any feature from being scaled down to nothing.
    for (float& scale : network.scale = randomValues(80, 31, 0.3f))
        scale = 1 + std::abs(scale);
    return network;
}

// The network's output for one row, in double precision and without any matrix library.
double referenceOutput(const OnsetMLP& network, const float* row)
{
    // The row must already be normalised; mean and scale play no part here.
    std::vector<double> below(row, row + inputs);
    for (std::size_t l = 0; l < network.weights.size(); ++l) {
        const auto width = static_cast<std::size_t>(network.sizes[l + 1]);
        std::vector<double> output(network.biases[l].begin(), network.biases[l].end());
        // Weights are stored input by input: the one from input i to output j sits at i * width +
        // j. A transposed matrix would have the same length and show up only as wrong outputs.
        for (std::size_t i = 0; i < below.size(); ++i)
            for (std::size_t j = 0; j < width; ++j)
                output[j] += below[i] * network.weights[l][i * width + j];
        // The last layer gets the logistic function, the layers below it the rectifier. With no
        // hidden layer the single pass is already the last one.
        for (double& value : output)
            value = l + 1 == network.weights.size() ? 1 / (1 + std::exp(-value)) : std::max(value, 0.0);
        below = output;
    }
    return below[0];
}

TEST(OnsetMLPTest, InitialisationIsSeededAndScaledForRectifiers)
{
    const OnsetMLP network(std::vector<int>{16, 8}, 3);
    EXPECT_EQ(network.sizes, (std::vector<int>{inputs, 16, 8, 1}));
    ASSERT_EQ(network.weights.size(), 3U);
    EXPECT_EQ(network.weights[0].size(), static_cast<std::size_t>(inputs) * 16);
    EXPECT_EQ(network.weights[2].size(), 8U);
    EXPECT_EQ(network.biases[1], std::vector<float>(8, 0.0f));
    EXPECT_EQ(network.mean, std::vector<float>(80, 0.0f));
    EXPECT_EQ(network.scale, std::vector<float>(80, 1.0f));
    EXPECT_EQ(network.step(), 0);

    EXPECT_EQ(OnsetMLP(std::vector<int>{16, 8}, 3).weights, network.weights);
    EXPECT_NE(OnsetMLP(std::vector<int>{16, 8}, 4).weights[0], network.weights[0]);
    // Normal draws with a standard deviation of sqrt(2 / fan-in).
    double sum = 0;
    double squares = 0;
    // Over 39680 draws the mean should be near 0 and the deviation near sqrt(2 / 2480), about
    // 0.0284. The mean is not subtracted from the squares since it is checked to be negligible.
    for (const float weight : network.weights[0]) {
        sum += weight;
        squares += static_cast<double>(weight) * weight;
    }
    const double count = static_cast<double>(network.weights[0].size());
    EXPECT_NEAR(sum / count, 0, 0.001);
    EXPECT_NEAR(std::sqrt(squares / count), std::sqrt(2.0 / inputs), 0.01 * std::sqrt(2.0 / inputs));
}

TEST(OnsetMLPTest, InputRowsAreNormalisedContextsWithRepeatedEdges)
{
    OnsetMLP network(std::vector<int>{4}, 1);
    // The scale multiplies, it does not divide: a value x becomes (x - 1) * 0.5.
    network.mean.assign(80, 1.0f);
    network.scale.assign(80, 0.5f);
    // Fewer frames than the 31 of a context, so both rows checked below need padding.
    const int frames = 20;
    std::vector<float> features(static_cast<std::size_t>(frames) * 80);
    for (std::size_t i = 0; i < features.size(); ++i)
        features[i] = static_cast<float>(i / 80 * 100 + i % 80); // frame × 100 + feature
    // The offset of 3 shows that rows are written where asked; the -1 just before them must
    // survive.
    std::vector<float> rows(2 * inputs + 3, -1.0f);
    network.writeInputRow(features, frames, 0, rows, 3);
    network.writeInputRow(features, frames, frames - 1, rows, 3 + inputs);
    EXPECT_EQ(rows[2], -1.0f);
    for (int block = 0; block < 31; ++block) {
        // Block 15 is the frame itself. At block 20 the first row reads frame 5, so feature 79
        // gives (579 - 1) * 0.5 = 289, while the last row is held at frame 19 and gives (1979 - 1)
        // * 0.5 = 989.
        const int offset = block - 15;
        const int first = std::max(offset, 0);
        const int last = std::min(frames - 1 + offset, frames - 1);
        for (const int feature : {0, 79}) {
            EXPECT_EQ(rows[3 + static_cast<std::size_t>(block * 80 + feature)],
                      (first * 100 + feature - 1) * 0.5f);
            EXPECT_EQ(rows[3 + inputs + static_cast<std::size_t>(block * 80 + feature)],
                      (last * 100 + feature - 1) * 0.5f);
        }
    }
}

TEST(OnsetMLPTest, ForwardPassMatchesAPlainComputation)
{
    for (const std::vector<int>& hidden : {std::vector<int>{}, std::vector<int>{6}, std::vector<int>{7, 3}}) {
        const OnsetMLP network = randomNetwork(hidden);
        const int rows = 5;
        const std::vector<float> input = randomValues(static_cast<std::size_t>(rows) * inputs, 40);
        const auto activations = network.forward(input, rows);
        // The activations are the input, one entry per hidden layer, then the output. The input
        // comes back unchanged, since forward does not normalise.
        ASSERT_EQ(activations.size(), hidden.size() + 2);
        EXPECT_EQ(activations.front(), input);
        // Stops before the output, which is a probability and not a rectified value.
        for (std::size_t l = 1; l + 1 < activations.size(); ++l)
            for (const float value : activations[l])
                EXPECT_GE(value, 0.0f);
        ASSERT_EQ(activations.back().size(), static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            EXPECT_NEAR(activations.back()[static_cast<std::size_t>(row)],
                        referenceOutput(network, input.data() + static_cast<std::size_t>(row) * inputs), 1e-5)
                << hidden.size() << " hidden layers, row " << row;
    }
}

TEST(OnsetMLPTest, PredictionAcrossBatchesMatchesRowByRow)
{
    const OnsetMLP network = randomNetwork({5});
    const int frames = 600; // two batches
    const std::vector<float> features = randomValues(static_cast<std::size_t>(frames) * 80, 50);
    const std::vector<float> probabilities = network.predict(features, frames);
    ASSERT_EQ(probabilities.size(), static_cast<std::size_t>(frames));
    std::vector<float> row(inputs);
    // Frames 0 and 599 need padding, 14 is the last whose context starts before the take (14 - 15
    // = -1), and 511 and 512 would fall on either side of a batch of 512.
    for (const int frame : {0, 14, 511, 512, 599}) {
        network.writeInputRow(features, frames, frame, row, 0);
        EXPECT_NEAR(probabilities[static_cast<std::size_t>(frame)], referenceOutput(network, row.data()),
                    1e-5)
            << frame;
    }
    EXPECT_TRUE(network.predict({}, 0).empty());
}

TEST(OnsetMLPTest, NormalisationUsesEveryFrameOfEveryTake)
{
    OnsetMLP network(std::vector<int>{2}, 1);
    // Frames are pooled, not averaged take by take: (1 + 3 + 3) / 3 = 7/3, where the mean of the
    // two takes' means would be 2. The mean square is 19/3, so the variance is 19/3 - 49/9 = 8/9.
    OnsetFeatures::Features a{std::vector<float>(80, 1.0f), 1};
    OnsetFeatures::Features b{std::vector<float>(160, 3.0f), 2};
    b.values[0] = 5.0f;
    network.fitNormalization(std::vector{a, b});
    EXPECT_FLOAT_EQ(network.mean[1], 7.0f / 3);
    EXPECT_FLOAT_EQ(network.scale[1], static_cast<float>(1 / std::sqrt(19.0 / 3 - 49.0 / 9)));
    EXPECT_FLOAT_EQ(network.mean[0], 3.0f);
    // Features that never vary get the floor of the variance.
    network.fitNormalization(std::vector{a});
    // 1000 is 1 / sqrt(1e-6): the floor keeps a constant feature from dividing by zero.
    EXPECT_FLOAT_EQ(network.scale[5], 1000.0f);
    // With no frames at all, the earlier fit is replaced by zero means and the same floor, so no
    // division by a count of zero shows through.
    network.fitNormalization({});
    EXPECT_EQ(network.mean, std::vector<float>(80, 0.0f));
    EXPECT_EQ(network.scale, std::vector<float>(80, 1000.0f));
}

TEST(OnsetMLPTest, LossWeighsPositiveTargets)
{
    // All weights zero: every output is one half, each row costs ln 2 times its weight.
    OnsetMLP network(std::vector<int>{3}, 1);
    for (auto& matrix : network.weights)
        std::fill(matrix.begin(), matrix.end(), 0.0f);
    const std::vector<float> rows(2 * inputs, 0.5f);
    // The last arguments are a learning rate of 0 and a weight of 3 for positive targets. The sum
    // (3 + 1) ln 2 is divided by the 2 rows, not by the total weight of 4, which gives 1.386. The
    // step is counted even at rate 0.
    const float loss = network.trainStep(rows, std::vector<float>{1, 0}, 2, 0, 3);
    EXPECT_NEAR(loss, (3 + 1) * std::log(2.0) / 2, 1e-5);
    EXPECT_EQ(network.step(), 1);
}

TEST(OnsetMLPTest, FirstAdamStepMovesEveryWeightAgainstItsGradient)
{
    // Adam's first step moves a weight by the learning rate, against the sign of its
    // gradient; the gradient is measured here by finite differences of the loss.
    const OnsetMLP start = randomNetwork({4, 3});
    const int rows = 6;
    const std::vector<float> input = randomValues(static_cast<std::size_t>(rows) * inputs, 60);
    const std::vector<float> targets{1, 0, 0.6f, 0, 0.25f, 1};
    // Works on a copy at learning rate 0, so that the call serves purely to measure the loss and
    // start stays as it was.
    const auto lossWith = [&](std::size_t layer, std::size_t index, float delta) {
        OnsetMLP copy = start;
        copy.weights[layer][index] += delta;
        return copy.trainStep(input, targets, rows, 0, 2);
    };
    OnsetMLP trained = start;
    trained.trainStep(input, targets, rows, 1e-3f, 2);
    int checked = 0;
    for (std::size_t layer = 0; layer < 3; ++layer) {
        // The stride of 97 samples 103 of the 9920 weights of the first layer and one in each of
        // the two small ones, as each sample costs two more passes.
        for (std::size_t index = 0; index < start.weights[layer].size(); index += 97) {
            const double gradient = (lossWith(layer, index, 1e-2f) - lossWith(layer, index, -1e-2f)) / 2e-2;
            // Near zero the sign of a finite difference is mostly rounding noise, and the sign is
            // what the check relies on.
            if (std::abs(gradient) < 1e-3)
                continue;
            const double moved = trained.weights[layer][index] - start.weights[layer][index];
            EXPECT_NEAR(moved, gradient > 0 ? -1e-3 : 1e-3, 1e-4) << layer << ":" << index;
            ++checked;
        }
    }
    // Fails if the skip above left almost nothing to compare.
    EXPECT_GT(checked, 10);
}

TEST(OnsetMLPTest, TrainingLearnsASimpleRule)
{
    // Rows whose first value is high are onsets.
    OnsetMLP network(std::vector<int>{8}, 5);
    const int rows = 64;
    std::vector<float> input = randomValues(static_cast<std::size_t>(rows) * inputs, 70, 0.1f);
    std::vector<float> targets(rows);
    for (int row = 0; row < rows; ++row) {
        targets[static_cast<std::size_t>(row)] = row % 2 == 0 ? 1.0f : 0.0f;
        // The signal of 2 or -2 stands far above the noise of 0.1 in the other inputs, so a few
        // dozen steps are enough.
        input[static_cast<std::size_t>(row) * inputs] = row % 2 == 0 ? 2.0f : -2.0f;
    }
    const float first = network.trainStep(input, targets, rows, 1e-2f, 1);
    float last = first;
    for (int step = 0; step < 40; ++step)
        last = network.trainStep(input, targets, rows, 1e-2f, 1);
    EXPECT_LT(last, 0.1f * first);
    EXPECT_EQ(network.step(), 41);
}

TEST(OnsetMLPTest, PeaksAreLocalMaximaSpacedInWholeFrames)
{
    struct Case {
        const char* name;
        std::vector<float> probabilities;
        float threshold;
        double interval;
        std::vector<double> expected;
    };
    // Frames are 10 ms apart. A peak needs a neighbour on both sides, may equal them, and must be
    // far enough from the last accepted one. On the plateau over frames 1 to 7 a spacing of 3
    // accepts 1, 4 and 7. Candidates are taken in time order, so 0.6 at frame 1 beats 0.9 at frame
    // 5 when 5 frames are required. Counting in frames keeps rounding in seconds from deciding the
    // exact case: 0.054 s is 5 frames.
    const Case cases[] = {
        {"too few frames", {0.9f, 0.9f}, 0.5f, 0.05, {}},
        {"edges never peak", {0.9f, 0.1f, 0.9f}, 0.5f, 0.05, {}},
        {"threshold is inclusive", {0, 0.5f, 0, 0.49f, 0}, 0.5f, 0.0, {0.01}},
        {"plateau: first frame, then every spacing",
         {0, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0},
         0.5f,
         0.03,
         {0.01, 0.04, 0.07}},
        {"a later higher peak too close is dropped", {0, 0.6f, 0, 0, 0, 0.9f, 0}, 0.5f, 0.05, {0.01}},
        {"exactly the spacing apart both stay", {0, 0.6f, 0, 0, 0, 0, 0.9f, 0}, 0.5f, 0.05, {0.01, 0.06}},
        {"spacing rounds to whole frames", {0, 0.6f, 0, 0, 0, 0, 0.9f, 0}, 0.5f, 0.054, {0.01, 0.06}},
    };
    for (const Case& c : cases) {
        const auto times = OnsetMLP::onsetTimes(c.probabilities, c.threshold, c.interval);
        // Fatal on a mismatch, because the loop below indexes both lists by the same position.
        ASSERT_EQ(times.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_DOUBLE_EQ(times[i], c.expected[i]) << c.name;
    }
    const auto peaks = OnsetMLP::peaks(std::vector<float>{0, 0.7f, 0}, 0.5f, 0.05);
    ASSERT_EQ(peaks.size(), 1U);
    EXPECT_FLOAT_EQ(peaks[0].probability, 0.7f);
}

} // namespace
} // namespace qv
