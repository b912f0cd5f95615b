/*
 * Measures how much of the spectrum between about 400 and 4000 Hz is new since the previous call,
 * as an onset cue. Each call windows and transforms the samples around a centre, sums the growth
 * of each bin and divides by the band's total. The previous spectrum and a decaying peak are
 * carried from call to call, so one object should serve one signal, with centres in time order.
 */
#include "QuorvalenAudio/Transcription/SpectralFlux.h"

#include "QuorvalenAudio/Dsp/RealFFT.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr int half = SpectralFlux::size / 2;
constexpr double bandLowHz = 400;
constexpr double bandHighHz = 4000;
constexpr float absoluteFloor = 0.02f;
constexpr float relativeFloor = 0.02f;
constexpr float silentEnergy = 1e-9f;
// The single-precision value nearest e^−0.005: the peak halves in about 1.4 s of 10 ms calls.
constexpr float peakDecay = 0.99501246f;

} // namespace

std::unique_ptr<SpectralFlux> SpectralFlux::create(double sampleRate)
{
    if (!(sampleRate > 0) || !std::isfinite(sampleRate))
        return nullptr;
    auto fft = Dsp::RealFFT::create(size);
    if (!fft)
        return nullptr;
    const double binWidth = sampleRate / size;
    // Bin 0 is left out, and high is exclusive in the loop of process. With a size of 2048 at
    // 44100 Hz a bin is about 21.5 Hz wide, giving low 18 and high 186.
    const int low = static_cast<int>(std::max(1.0, std::floor(bandLowHz / binWidth)));
    const int high =
        static_cast<int>(std::min(static_cast<double>(half - 1), std::ceil(bandHighHz / binWidth)));
    return std::unique_ptr<SpectralFlux>(new SpectralFlux(low, high, std::move(fft)));
}

SpectralFlux::SpectralFlux(int low, int high, std::unique_ptr<Dsp::RealFFT> fft)
    : low_(low), high_(high), fft_(std::move(fft)), hann_(size), windowed_(size), magnitudes_(half),
      previous_(half)
{
    for (int k = 0; k < size; ++k)
        hann_[static_cast<std::size_t>(k)] =
            static_cast<float>(0.5 * (1 - std::cos(2 * std::numbers::pi * k / size)));
}

SpectralFlux::~SpectralFlux() = default;

std::pair<float, float> SpectralFlux::process(std::span<const float> samples, std::size_t centre)
{
    // A window that does not fit returns zeros and leaves the previous spectrum and the running
    // peak untouched.
    if (centre < half || centre + half > samples.size())
        return {0.0f, 0.0f};
    const auto window = samples.subspan(centre - half, size);
    for (std::size_t k = 0; k < windowed_.size(); ++k)
        windowed_[k] = window[k] * hann_[k];
    fft_->magnitudes(windowed_, magnitudes_, 1.0f / size);
    float flux = 0;
    float energy = 0;
    if (hasPrevious_) {
        float raw = 0;
        for (int k = low_; k < high_; ++k) {
            const auto at = static_cast<std::size_t>(k);
            // Only growth counts, and falling bins add nothing. Magnitudes 3 and 1 after 1 and 2
            // give raw 2 and energy 4, so a flux of 0.5; the ratio cannot exceed 1.
            raw += std::max(0.0f, magnitudes_[at] - previous_[at]);
            energy += magnitudes_[at];
        }
        runningPeak_ = std::max(runningPeak_ * peakDecay, energy);
        // Quiet frames would turn tiny changes into large ratios, so flux stays 0 below the fixed
        // floors or below 2 % of the recent peak. The energy is returned all the same.
        if (energy > silentEnergy && energy >= absoluteFloor && energy >= relativeFloor * runningPeak_)
            flux = raw / energy;
        if (!std::isfinite(flux))
            flux = 0;
    }
    // Runs on the first call too, which returns zeros but supplies the spectrum that the second is
    // compared with. Swapping avoids a copy, and the old contents are overwritten by the next
    // transform.
    std::swap(previous_, magnitudes_);
    hasPrevious_ = true;
    return {flux, energy};
}

} // namespace qv
