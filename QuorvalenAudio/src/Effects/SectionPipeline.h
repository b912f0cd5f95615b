#pragma once

#include "QuorvalenAudio/Effects/BiquadFilter.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

/// Four floats handled lane by lane with the same single-precision operations a scalar would use:
/// one SSE register on x86-64, plain scalars where the target has no vectors.
using Float4 = float __attribute__((vector_size(16)));

/// Four second-order sections in series, run as a pipeline in one register. In each step section k
/// takes what section k-1 produced in the step before, so while section 0 filters sample n, section k
/// filters sample n-k; each section does exactly the arithmetic of `BiquadFilter::process`, so the
/// output is bit-identical to the plain cascade, three steps later.
///
/// The sections' states are loaded from their filters and written back by `store`; in between the
/// filters must not be used. [audio thread]
class SectionPipeline {
public:
    explicit SectionPipeline(const std::array<BiquadFilter*, 4>& sections) noexcept : sections_(sections)
    {
        for (int k = 0; k < 4; ++k) {
            const BiquadFilter& f = *sections[static_cast<std::size_t>(k)];
            b0_[k] = f.b0;
            b1_[k] = f.b1;
            b2_[k] = f.b2;
            a1_[k] = f.a1;
            a2_[k] = f.a2;
            z1_[k] = f.z1;
            z2_[k] = f.z2;
        }
    }

    /// Writes the running states back into the filters.
    void store() const noexcept
    {
        for (int k = 0; k < 4; ++k) {
            BiquadFilter& f = *sections_[static_cast<std::size_t>(k)];
            f.z1 = z1_[k];
            f.z2 = z2_[k];
        }
    }

    /// One step with every section busy; the last section's output comes back.
    float step(float in) noexcept
    {
        const Float4 x = shiftIn(y_, in);
        const Float4 y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        y_ = y;
        return y[3];
    }

    /// One step where only the sections whose bit is set in `busy` move: at the start of a run the
    /// later sections have nothing yet, at its end the earlier ones are done.
    float stepSome(float in, unsigned busy) noexcept
    {
        const Float4 z1 = z1_;
        const Float4 z2 = z2_;
        const float out = step(in);
        for (int k = 0; k < 4; ++k) {
            if ((busy & (1u << k)) == 0) {
                z1_[k] = z1[k];
                z2_[k] = z2[k];
            }
        }
        return out;
    }

    /// The sections busy at step `s` of a run over `n` samples whose section 0 starts at step `lag`.
    static unsigned busyAt(int s, int n, int lag) noexcept
    {
        unsigned busy = 0;
        for (int k = 0; k < 4; ++k) {
            const int sample = s - lag - k;
            if (sample >= 0 && sample < n) {
                busy |= 1u << k;
            }
        }
        return busy;
    }

    /// Filters `n` samples in place.
    void run(float* samples, int n) noexcept
    {
        int s = 0;
        for (; s < n + 3 && (s < 3 || s >= n); ++s) {
            edgeStep(samples, s, n);
        }
        for (; s < n; ++s) {
            samples[s - 3] = step(samples[s]);
        }
        for (; s < n + 3; ++s) {
            edgeStep(samples, s, n);
        }
    }

private:
    static Float4 shiftIn(Float4 v, float in) noexcept
    {
#if defined(__SSE2__)
        return _mm_move_ss(_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)), _mm_set_ss(in));
#else
        return Float4{in, v[0], v[1], v[2]};
#endif
    }

    void edgeStep(float* samples, int s, int n) noexcept
    {
        const float out = stepSome(s < n ? samples[s] : 0.0f, busyAt(s, n, 0));
        if (s >= 3) {
            samples[s - 3] = out;
        }
    }

    std::array<BiquadFilter*, 4> sections_;
    Float4 b0_{};
    Float4 b1_{};
    Float4 b2_{};
    Float4 a1_{};
    Float4 a2_{};
    Float4 z1_{};
    Float4 z2_{};
    Float4 y_{};
};

} // namespace qv
