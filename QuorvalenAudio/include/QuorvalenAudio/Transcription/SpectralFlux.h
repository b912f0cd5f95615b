#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace qv {

namespace Dsp {
class RealFFT;
}

/// The positive spectral flux and energy of the 400 to 4000 Hz band around a sample of a
/// take, from a 256-point Hann-windowed FFT compared with the previous call's spectrum. The
/// flux is normalised by the band energy and left at 0 while the band is quieter than an
/// absolute floor or than 2 % of its slowly decaying peak. One caller at a time. [any thread]
class SpectralFlux {
public:
    static constexpr int size = 256;

    /// None when the rate is not above 0 or the transform cannot be made.
    static std::unique_ptr<SpectralFlux> create(double sampleRate);
    ~SpectralFlux();
    SpectralFlux(const SpectralFlux&) = delete;
    SpectralFlux& operator=(const SpectralFlux&) = delete;

    /// (flux, band energy) of the 256 samples centred on `centre`; (0, 0) and no change when
    /// they do not all lie in `samples`. The first spectrum only primes the meter: (0, 0).
    /// Allocation-free.
    std::pair<float, float> process(std::span<const float> samples, std::size_t centre);

    int low() const { return low_; }
    int high() const { return high_; }

private:
    SpectralFlux(int low, int high, std::unique_ptr<Dsp::RealFFT> fft);

    int low_;
    int high_;
    std::unique_ptr<Dsp::RealFFT> fft_;
    std::vector<float> hann_;
    std::vector<float> windowed_;
    std::vector<float> magnitudes_;
    std::vector<float> previous_;
    bool hasPrevious_ = false;
    float runningPeak_ = 0;
};

} // namespace qv
