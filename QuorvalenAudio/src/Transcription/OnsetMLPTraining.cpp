/*
 * Trains the network by one Adam step for each call to trainStep. The forward pass keeps the
 * output of each layer, the loss gives the gradient at the last one, and a loop from the last
 * layer to the first turns it into weight and bias gradients and carries it down. The moment
 * estimates and step_ live in the network between calls, so successive calls continue a single
 * run. Inputs are used as given: they must already be normalised rows.
 */
#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include "Transcription/OnsetMatrix.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// adamUpdate writes one minus these decays as the literals 0.1f and 0.001f, so each pair has to
// change together.
constexpr float firstMomentDecay = 0.9f;
constexpr float secondMomentDecay = 0.999f;

std::vector<std::vector<float>> adamZerosLike(const std::vector<std::vector<float>>& parameters)
{
    std::vector<std::vector<float>> zeros;
    for (const std::vector<float>& layer : parameters)
        zeros.emplace_back(layer.size(), 0.0f);
    return zeros;
}

// One minus each decay raised to the step number, which offsets the moments' start at zero. One
// set serves all the layers of a step.
struct AdamCorrections {
    float first = 1;
    float second = 1;
    float learningRate = 0;
};

void adamUpdate(std::vector<float>& parameters, const std::vector<float>& gradient, std::vector<float>& m,
                std::vector<float>& v, const AdamCorrections& corrections)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const float g = gradient[i];
        m[i] = firstMomentDecay * m[i] + 0.1f * g;
        v[i] = secondMomentDecay * v[i] + 0.001f * g * g;
        // At step 1 the moments are 0.1g and 0.001g², and the corrections 0.1 and 0.001 restore g
        // and g². The parameter thus moves by about learningRate whatever the gradient's size. The
        // 1e-8 prevents division by zero where the gradient has stayed zero.
        parameters[i] -= (m[i] / corrections.first) * corrections.learningRate
                         / (std::sqrt(v[i] / corrections.second) + 1e-8f);
    }
}

// The gradient at the output of the last layer, and the batch's summed weighted loss.
float onsetOutputGradient(const std::vector<float>& output, std::span<const float> targets, int count,
                          float positiveWeight, std::vector<float>& gradient)
{
    float loss = 0;
    gradient.assign(static_cast<std::size_t>(count), 0.0f);
    for (std::size_t i = 0; i < gradient.size(); ++i) {
        const float y = targets[i];
        const float p = output[i];
        // Keeps both logarithms finite when the logistic saturates at 0 or 1.
        const float q = p <= 1e-6f ? 1e-6f : std::min(p, 0.999999f);
        // A target of 1 weighs positiveWeight and a target of 0 weighs 1; with positiveWeight 5, a
        // soft target of 0.5 weighs 3.
        const float weight = (positiveWeight - 1) * y + 1;
        loss -= (std::log(1 - q) * (1 - y) + std::log(q) * y) * weight;
        // This is the slope with respect to the value before the logistic: the logistic's own
        // derivative cancels against that of the cross-entropy, leaving q − y. Dividing by count
        // makes the step follow the batch's mean loss.
        gradient[i] = (q - y) * weight / static_cast<float>(count);
    }
    return loss;
}

} // namespace

float OnsetMLP::trainStep(std::span<const float> inputs, std::span<const float> targets, int count,
                          float learningRate, float positiveWeight)
{
    count = std::min({count, static_cast<int>(inputs.size() / inputSize), static_cast<int>(targets.size())});
    if (count <= 0)
        return 0;
    // The moments take their shapes from the layers at the first step. save does not write them,
    // so a reloaded network begins with fresh ones.
    if (m1_.empty()) {
        m1_ = adamZerosLike(weights);
        v1_ = adamZerosLike(weights);
        mb_ = adamZerosLike(biases);
        vb_ = adamZerosLike(biases);
    }
    // The layers' outputs; the batch itself stands as the activation of the input layer, uncopied.
    const std::vector<std::vector<float>> outputs = layerOutputs(inputs.data(), count);
    const auto activation = [&](std::size_t l) { return l == 0 ? inputs.data() : outputs[l - 1].data(); };
    std::vector<float> delta;
    const float loss = onsetOutputGradient(outputs.back(), targets, count, positiveWeight, delta);

    // Counted before the corrections are computed: at step 0 both would be 0 and adamUpdate would
    // divide by them.
    ++step_;
    const AdamCorrections corrections{1 - std::pow(firstMomentDecay, static_cast<float>(step_)),
                                      1 - std::pow(secondMomentDecay, static_cast<float>(step_)),
                                      learningRate};
    for (std::size_t l = weights.size(); l-- > 0;) {
        const int width = sizes[l];
        const int height = sizes[l + 1];
        const float* below = activation(l);
        // The gradient is the transposed inputs (width × count) times delta (count × height),
        // summed over the batch, and so has the layout of weights[l].
        std::vector<float> weightGradient(weights[l].size());
        OnsetMatrix::multiply(true, false, width, height, count, below, width, delta.data(), height, 0.0f,
                              weightGradient.data(), height);
        std::vector<float> biasGradient(static_cast<std::size_t>(height), 0.0f);
        for (int row = 0; row < count; ++row)
            for (int j = 0; j < height; ++j)
                biasGradient[static_cast<std::size_t>(j)] +=
                    delta[static_cast<std::size_t>(row) * static_cast<std::size_t>(height)
                          + static_cast<std::size_t>(j)];
        std::vector<float> deltaBelow;
        if (l > 0) {
            // Through the weights as they were before this step, then through the rectifier.
            deltaBelow.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(width));
            OnsetMatrix::multiply(false, true, count, width, height, delta.data(), height, weights[l].data(),
                                  height, 0.0f, deltaBelow.data(), width);
            // below is the rectified output of the layer underneath, so a zero there marks a unit
            // that was cut off and passes no gradient down.
            for (std::size_t i = 0; i < deltaBelow.size(); ++i)
                if (below[i] <= 0)
                    deltaBelow[i] = 0;
        }
        adamUpdate(weights[l], weightGradient, m1_[l], v1_[l], corrections);
        adamUpdate(biases[l], biasGradient, mb_[l], vb_[l], corrections);
        delta = std::move(deltaBelow);
    }
    // The mean loss of the batch as it stood before this step's update.
    return loss / static_cast<float>(count);
}

} // namespace qv
