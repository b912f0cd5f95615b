// The onset network's cost: the probabilities of a batch of 512 frames, through the one-thread
// OpenBLAS product the network uses and through a plain loop for comparison, and the whole
// scan of a three-minute take (features and probabilities), with the hidden widths of the
// shipped network.
#include "QuorvalenAudio/Transcription/OnsetFeatures.h"
#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using qv::OnsetMLP;

// Both batch benchmarks use this size, so their times can be compared directly.
constexpr int batchRows = 512;
const std::vector<int> hiddenWidths{32, 16};

// The fixed seed gives the same values at each call, so the two batch benchmarks work on identical
// features.
std::vector<float> noise(std::size_t count)
{
    std::mt19937 random(1);
    std::normal_distribution<float> normal;
    std::vector<float> values(count);
    for (float& value : values)
        value = normal(random);
    return values;
}

// What `predict` does for one batch, with row-by-row loops the compiler vectorises in place
// of the matrix product.
std::vector<float> plainPredict(const OnsetMLP& network, const std::vector<float>& features, int frames)
{
    // One row of inputSize values per frame; writeInputRow fills the row that starts at the given
    // offset.
    std::vector<float> rows(static_cast<std::size_t>(frames) * OnsetMLP::inputSize);
    for (int frame = 0; frame < frames; ++frame)
        network.writeInputRow(features, frames, frame, rows,
                              static_cast<std::size_t>(frame) * OnsetMLP::inputSize);
    std::vector<float> below = std::move(rows);
    // Layer l leads from sizes[l] values to sizes[l + 1], so sizes has one entry more than
    // weights.
    for (std::size_t l = 0; l < network.weights.size(); ++l) {
        const auto inputs = static_cast<std::size_t>(network.sizes[l]);
        const auto outputs = static_cast<std::size_t>(network.sizes[l + 1]);
        std::vector<float> output(static_cast<std::size_t>(frames) * outputs);
        for (std::size_t row = 0; row < static_cast<std::size_t>(frames); ++row) {
            float* out = output.data() + row * outputs;
            // Each output starts from its bias and the products are added on top. The bias list
            // must hold exactly one value per output, or it would spill into the next row.
            std::copy(network.biases[l].begin(), network.biases[l].end(), out);
            const float* in = below.data() + row * inputs;
            for (std::size_t i = 0; i < inputs; ++i) {
                const float value = in[i];
                // Weights lie grouped by input. With 32 outputs, input 2 starts at 64 and its
                // weight to output 5 is at 69. Walking the outputs innermost therefore reads and
                // writes neighbouring floats, which suits vector instructions.
                const float* weights = network.weights[l].data() + i * outputs;
                for (std::size_t j = 0; j < outputs; ++j)
                    out[j] += value * weights[j];
            }
        }
        const bool last = l + 1 == network.weights.size();
        // Hidden layers clip negatives to 0; the last one squeezes its values between 0 and 1, as
        // probabilities.
        for (float& value : output)
            value = last ? 1 / (1 + std::exp(-value)) : std::max(value, 0.0f);
        // This layer's outputs are the next layer's inputs, so row widths stay in step with sizes.
        below = std::move(output);
    }
    return below;
}

void BM_OnsetBatchBlas(benchmark::State& state)
{
    const OnsetMLP network(hiddenWidths, 1);
    const std::vector<float> features =
        noise(static_cast<std::size_t>(batchRows) * qv::OnsetFeatures::featureCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(network.predict(features, batchRows).data());
    // Items are frames, so the reported rate is frames per second.
    state.SetItemsProcessed(state.iterations() * batchRows);
}
BENCHMARK(BM_OnsetBatchBlas)->Unit(benchmark::kMicrosecond);

void BM_OnsetBatchPlainLoop(benchmark::State& state)
{
    const OnsetMLP network(hiddenWidths, 1);
    const std::vector<float> features =
        noise(static_cast<std::size_t>(batchRows) * qv::OnsetFeatures::featureCount);
    // The allocations inside plainPredict are part of the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(plainPredict(network, features, batchRows).data());
    state.SetItemsProcessed(state.iterations() * batchRows);
}
BENCHMARK(BM_OnsetBatchPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_OnsetScanThreeMinutes(benchmark::State& state)
{
    const double rate = 44100;
    // 180 s at 44,100 Hz make 7,938,000 samples, generated before timing starts.
    const std::vector<float> take = noise(static_cast<std::size_t>(180 * rate));
    const OnsetMLP network(hiddenWidths, 1);
    for (auto _ : state) {
        // Computed inside the loop so that the features count towards the scan; their frame count
        // then sets the batch size of the prediction.
        const auto features = qv::OnsetFeatures::compute(take, rate);
        benchmark::DoNotOptimize(network.predict(features.values, features.frameCount).data());
    }
}
BENCHMARK(BM_OnsetScanThreeMinutes)->Unit(benchmark::kMillisecond);

} // namespace
