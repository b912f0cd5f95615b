/*
 * Turns the signal into attack times with strengths: features are computed, the network gives them
 * probabilities, and the peaks picked by the threshold become attacks.
 */
#include "QuorvalenAudio/Transcription/NetNoteFinder.h"

#include "QuorvalenAudio/Transcription/OnsetFeatures.h"

namespace qv::NetNoteFinder {

namespace {

constexpr double shortestInterval = 0.05;

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

std::vector<Attack> attacks(std::span<const float> signal, const OnsetMLP* network, float threshold,
                            double sampleRate)
{
    // Without a network there are simply no attacks, which find answers by returning its notes
    // sorted.
    if (!network || signal.empty())
        return {};
    const auto features = OnsetFeatures::compute(signal, sampleRate);
    const auto probabilities = network->predict(features.values, features.frameCount);
    std::vector<Attack> found;
    for (const auto& peak : OnsetMLP::peaks(probabilities, threshold, shortestInterval))
        found.push_back({peak.time, peak.probability});
    return found;
}

} // namespace qv::NetNoteFinder
