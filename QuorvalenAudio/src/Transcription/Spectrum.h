#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv {

namespace Dsp {
class RealFFT;
}

/// Hann-windowed magnitude spectra of one fixed power-of-two size, for measurements that use
/// only ratios of bins 1 upward. One caller at a time.
class Spectrum {
public:
    /// None unless `size` is a power of two and the transform can be made.
    static std::unique_ptr<Spectrum> create(int size);
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    int size() const { return size_; }
    /// |X_k| for k = 0 … size / 2 − 1 of the `size` samples from `start`; none when they do not
    /// all lie in `signal`. Bin k stands for k × sampleRate / size.
    std::optional<std::vector<float>> magnitudes(std::span<const float> signal, std::int64_t start);

private:
    Spectrum(int size, std::unique_ptr<Dsp::RealFFT> fft);

    int size_;
    std::unique_ptr<Dsp::RealFFT> fft_;
    std::vector<float> window_;
    std::vector<float> windowed_;
};

} // namespace qv
