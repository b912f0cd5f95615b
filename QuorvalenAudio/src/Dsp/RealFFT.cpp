/*
 * Computes the spectrum of real float blocks with FFTW, through a plan bound to its own aligned
 * buffers. One mutex covers making and destroying plans, which FFTW does not allow from several
 * threads at once, while transforms run without it. Input is copied in and results are read from
 * the plan's output buffer.
 */
#include "QuorvalenAudio/Dsp/RealFFT.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace qv::Dsp {

namespace {

std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

struct RealFFT::Plan {
    float* input = nullptr;
    fftwf_complex* output = nullptr;
    fftwf_plan plan = nullptr;

    ~Plan()
    {
        const std::lock_guard guard(plannerLock());
        if (plan != nullptr) {
            fftwf_destroy_plan(plan);
        }
        fftwf_free(output);
        fftwf_free(input);
    }
};

RealFFT::RealFFT(int size, std::unique_ptr<Plan> plan) : size_(size), plan_(std::move(plan)) {}

RealFFT::~RealFFT() = default;

std::unique_ptr<RealFFT> RealFFT::create(int size)
{
    if (size < 2) {
        return nullptr;
    }
    auto plan = std::make_unique<Plan>();
    // Declared after `plan`, so an early return releases the lock before ~Plan takes it again; the
    // other order would deadlock.
    const std::lock_guard guard(plannerLock());
    plan->input = fftwf_alloc_real(static_cast<std::size_t>(size));
    // A real input needs only the bins from 0 to half the rate: 256 samples give 129.
    plan->output = fftwf_alloc_complex(static_cast<std::size_t>(size / 2 + 1));
    if (plan->input == nullptr || plan->output == nullptr) {
        return nullptr;
    }
    // Estimated plans are made at once and give the same result on every run.
    plan->plan = fftwf_plan_dft_r2c_1d(size, plan->input, plan->output, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    if (plan->plan == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<RealFFT>(new RealFFT(size, std::move(plan)));
}

std::span<const std::complex<float>> RealFFT::forward(std::span<const float> input)
{
    // Input of another size runs no transform, and the returned span then shows what the buffer
    // already held. The next transform overwrites it.
    if (input.size() == static_cast<std::size_t>(size_)) {
        std::copy(input.begin(), input.end(), plan_->input);
        fftwf_execute(plan_->plan);
    }
    // fftwf_complex is layout-compatible with std::complex<float>.
    return {reinterpret_cast<const std::complex<float>*>(plan_->output),
            static_cast<std::size_t>(size_ / 2 + 1)};
}

void RealFFT::magnitudes(std::span<const float> input, std::span<float> magnitudes, float scale)
{
    const auto bins = forward(input);
    // Entries of `magnitudes` beyond the last bin stay unchanged.
    const std::size_t count = std::min(magnitudes.size(), bins.size());
    for (std::size_t k = 0; k < count; ++k) {
        magnitudes[k] = std::abs(bins[k]) * scale;
    }
}

} // namespace qv::Dsp
