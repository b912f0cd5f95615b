#pragma once

#include "QuorvalenAudio/Transcription/OnsetFeatures.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace qv {

/// A small fully connected network that reads 31 frames of onset features around a frame
/// and gives the probability that a note starts in it: rectifier hidden layers, one
/// logistic output. It is trained here too (Adam on a weighted cross-entropy), and written to
/// and read from a little-endian weights file.
/// A network is used by one thread at a time; prediction changes nothing, so a loaded
/// network that nothing trains may be read from several threads.
class OnsetMLP {
public:
    static constexpr int contextFrames = 15;
    static constexpr int inputSize = (2 * contextFrames + 1) * OnsetFeatures::featureCount;

    struct Peak {
        double time = 0;
        float probability = 0;
    };

    /// Layer widths: inputSize, the hidden widths, 1.
    std::vector<int> sizes;
    /// One row-major matrix per layer l, sizes[l] × sizes[l + 1]: input i to output j at
    /// i × sizes[l + 1] + j.
    std::vector<std::vector<float>> weights;
    std::vector<std::vector<float>> biases;
    /// Per feature: the input becomes (feature − mean) × scale, alike in every context frame.
    std::vector<float> mean;
    std::vector<float> scale;

    /// A fresh network: normal weights scaled for rectifiers, drawn from `seed` alone, zero
    /// biases, mean 0 and scale 1.
    OnsetMLP(std::span<const int> hiddenSizes, std::uint64_t seed);

    /// One probability per frame, in frame order. Counts larger than the values given are
    /// cut to them, here and in `forward` and `trainStep`.
    std::vector<float> predict(std::span<const float> features, int frameCount) const;
    /// The activations of every layer for `rows` input rows: the input first, the
    /// output (rows × 1) last.
    std::vector<std::vector<float>> forward(std::span<const float> input, int rows) const;
    /// The normalised context of frame `centre` (edge frames repeated) as inputSize values
    /// from `into[at]` on; `into` must have room for them.
    void writeInputRow(std::span<const float> features, int frameCount, int centre, std::span<float> into,
                       std::size_t at) const;

    /// Sets mean and scale from every frame of the takes.
    void fitNormalization(std::span<const OnsetFeatures::Features> takes);
    /// One Adam step on `count` rows (inputs count × inputSize, one target each); gives the
    /// batch's mean weighted loss.
    float trainStep(std::span<const float> inputs, std::span<const float> targets, int count,
                    float learningRate, float positiveWeight);
    int step() const { return step_; }

    /// Writes the weights file (atomically); the file system's error when it fails.
    std::error_code save(const std::filesystem::path& path) const;
    /// Reads a weights file; none when it cannot be read or is not exactly a network of
    /// inputSize inputs and one output in the file's declared sizes.
    static std::optional<OnsetMLP> load(const std::filesystem::path& path);
    /// Reads the bytes of a weights file, as `load` does.
    static std::optional<OnsetMLP> read(std::span<const std::uint8_t> bytes);

    /// Local maxima at or above `threshold`, each at least `minimumInterval` (whole frames)
    /// after the last one kept; times in seconds.
    static std::vector<Peak> peaks(std::span<const float> probabilities, float threshold,
                                   double minimumInterval);
    static std::vector<double> onsetTimes(std::span<const float> probabilities, float threshold,
                                          double minimumInterval);

private:
    OnsetMLP() = default;
    // The activations of layers 1 … last for `rows` rows starting at `input`.
    std::vector<std::vector<float>> layerOutputs(const float* input, int rows) const;

    std::vector<std::vector<float>> m1_;
    std::vector<std::vector<float>> v1_;
    std::vector<std::vector<float>> mb_;
    std::vector<std::vector<float>> vb_;
    int step_ = 0;
};

} // namespace qv
