/*
 * Slides a window over the signal and records for each step a level, a pitch where one can be
 * estimated and a spectral flux where available. Frame times mark window centres, evenly spaced by
 * the hop, which lets a time be turned into a frame index. measurePitch() either sets both pitch
 * and clarity or leaves the frame as it was.
 */
#include "QuorvalenAudio/Transcription/SpectralFlux.h"
#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace qv::TakeTracker {

namespace {

constexpr double highestSearchedFrequency = 500;
// Below the lowest note by a little under three semitones, so that a flat low string is found.
constexpr double lowestNoteMargin = 0.85;
constexpr float peakAcceptance = 0.9f;
constexpr std::size_t smallestWindow = 9;

void measurePitch(Frame& frame, std::span<const float> window, double sampleRate, double lowest,
                  double referenceA4)
{
    const auto estimate = TranscriptionPitchDSP::estimate(window, sampleRate, lowest,
                                                          highestSearchedFrequency, 0, peakAcceptance);
    // An estimate at the edge of the search range may be cut off by it, with the true peak lying
    // outside, so the frame gets no pitch.
    if (!estimate || !(estimate->frequency > 0) || estimate->isAtSearchBoundary)
        return;
    // Equal-tempered note number: with A4 at 440 Hz, 440 Hz gives 69 and 220 Hz gives 57.
    const double midi = 12 * std::log2(estimate->frequency / referenceA4) + 69;
    if (!std::isfinite(midi))
        return;
    frame.midi = midi;
    frame.clarity = estimate->clarity;
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

std::vector<Frame> frames(std::span<const float> samples, PitchRange pitchRange,
                          const Configuration& configuration, double sampleRate, double referenceA4)
{
    if (!(sampleRate > 0) || !std::isfinite(sampleRate))
        return {};
    const auto w = static_cast<std::size_t>(std::max(0.0, configuration.window * sampleRate));
    // At least one sample, or the loop below would never advance. The inner max keeps a negative
    // product from an undefined conversion to an unsigned type.
    const auto h =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0.0, configuration.hop * sampleRate)));
    if (w < smallestWindow || samples.size() <= w)
        return {};
    const double lowestNote =
        lowestNoteMargin * referenceA4 * std::exp2((static_cast<double>(pitchRange.lower) - 69) / 12);
    // Keeps two periods inside the window: 400 samples at 22050 Hz allow nothing below 110.25 Hz,
    // even if the lowest note would ask for 70 Hz.
    const double lowest = std::max(sampleRate / static_cast<double>(w / 2), lowestNote);
    const auto flux = SpectralFlux::create(sampleRate);
    std::vector<Frame> result;
    result.reserve((samples.size() - w) / h + 1);
    for (std::size_t start = 0; start + w <= samples.size(); start += h) {
        const auto window = samples.subspan(start, w);
        float sum = 0; // single precision, as the level's thresholds were set on
        for (const float x : window)
            sum += x * x;
        const float rms = std::sqrt(sum / static_cast<float>(w));
        Frame frame;
        frame.time = (static_cast<double>(start) + static_cast<double>(w) * 0.5) / sampleRate;
        // The floor turns digital silence into -180 dB instead of minus infinity.
        frame.level = 20 * std::log10(static_cast<double>(std::max(rms, 1e-9f)));
        measurePitch(frame, window, sampleRate, lowest, referenceA4);
        if (flux)
            std::tie(frame.flux, frame.bandEnergy) = flux->process(samples, start + w / 2);
        result.push_back(frame);
    }
    return result;
}

} // namespace qv::TakeTracker
