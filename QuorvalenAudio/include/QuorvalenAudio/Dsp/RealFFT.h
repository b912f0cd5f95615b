#pragma once

#include <complex>
#include <memory>
#include <span>

namespace qv::Dsp {

/// A forward real FFT of one fixed size over FFTW (single precision). The plan and its
/// buffers are made once at creation, off the audio thread; transforming is then
/// allocation-free. FFTW's planner is not thread-safe, so every plan is made and destroyed
/// under one process-wide lock. One instance serves one caller at a time.
class RealFFT {
public:
    /// A transform of `size` samples (at least 2); none when the plan cannot be made.
    static std::unique_ptr<RealFFT> create(int size);
    ~RealFFT();
    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

    int size() const { return size_; }

    /// The bins X_0 … X_{size/2} of the plain DFT sum of `input` (exactly `size` samples;
    /// otherwise nothing is transformed and the previous bins stay). [any thread]
    std::span<const std::complex<float>> forward(std::span<const float> input);

    /// |X_k| × `scale` for k = 0 … magnitudes.size() − 1 (at most size/2 + 1 values) of
    /// `input`. [any thread]
    void magnitudes(std::span<const float> input, std::span<float> magnitudes, float scale);

private:
    struct Plan;
    RealFFT(int size, std::unique_ptr<Plan> plan);

    int size_;
    std::unique_ptr<Plan> plan_;
};

} // namespace qv::Dsp
