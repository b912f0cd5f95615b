/*
 * Computes magnitude spectra for stretches of a signal: create checks the size and prepares the
 * transform, the constructor fills the window once, and each call multiplies, transforms and
 * returns a fresh vector.
 */
#include "Transcription/Spectrum.h"

#include "QuorvalenAudio/Dsp/RealFFT.h"

#include <cmath>
#include <numbers>

namespace qv {

std::unique_ptr<Spectrum> Spectrum::create(int size)
{
    // A power of two shares no bit with the number below it: 8 & 7 is 0, but 12 & 11 is 8. Zero
    // would pass that test, hence the lower limit.
    if (size < 2 || (size & (size - 1)) != 0)
        return nullptr;
    auto fft = Dsp::RealFFT::create(size);
    if (!fft)
        return nullptr;
    return std::unique_ptr<Spectrum>(new Spectrum(size, std::move(fft)));
}

Spectrum::Spectrum(int size, std::unique_ptr<Dsp::RealFFT> fft)
    : size_(size), fft_(std::move(fft)), window_(static_cast<std::size_t>(size)),
      windowed_(static_cast<std::size_t>(size))
{
    for (int k = 0; k < size; ++k)
        window_[static_cast<std::size_t>(k)] =
            static_cast<float>(0.5 * (1 - std::cos(2 * std::numbers::pi * k / size)));
}

// Defined here because the header only declares RealFFT, and unique_ptr needs the complete type to
// delete it.
Spectrum::~Spectrum() = default;

std::optional<std::vector<float>> Spectrum::magnitudes(std::span<const float> signal, std::int64_t start)
{
    if (start < 0 || start + size_ > static_cast<std::int64_t>(signal.size()))
        return std::nullopt;
    // windowed_ is scratch space shared by all calls, which is why two callers must not overlap.
    for (std::size_t k = 0; k < windowed_.size(); ++k)
        windowed_[k] = signal[static_cast<std::size_t>(start) + k] * window_[k];
    std::vector<float> magnitudes(static_cast<std::size_t>(size_ / 2));
    fft_->magnitudes(windowed_, magnitudes, 1.0f);
    return magnitudes;
}

} // namespace qv
