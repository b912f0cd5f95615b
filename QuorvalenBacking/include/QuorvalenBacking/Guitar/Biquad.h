#pragma once

#include <span>
#include <vector>

namespace qv {

/// A direct-form-I biquad, computed in double precision, its coefficients already divided by a0.
struct Biquad {
    double b0 = 1;
    double b1 = 0;
    double b2 = 0;
    double a1 = 0;
    double a2 = 0;

    bool operator==(const Biquad&) const = default;

    /// The cookbook filters; alpha is sin ω ÷ `divisor`.
    static Biquad highPass(double frequency, double sampleRate, double divisor);
    static Biquad lowPass(double frequency, double sampleRate, double divisor);
    /// A peaking band whose amplitude factor `a` is 10^(gain in dB ÷ 40).
    static Biquad peak(double frequency, double sampleRate, double a, double divisor);

    /// One pass over the samples in place, from silence. [any thread]
    void apply(std::vector<float>& samples) const;
    /// The filters one after the other, each from silence and fed the float output of the one
    /// before: the samples of one `apply` per filter in order, made in a single sweep in which
    /// the filters' recursions overlap. [any thread]
    static void applyInSeries(std::vector<float>& samples, std::span<const Biquad> filters);
};

/// A biquad running over a signal one sample at a time, from silence.
struct BiquadRunning {
    Biquad filter{};
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double step(double x)
    {
        const double y = filter.b0 * x + filter.b1 * x1 + filter.b2 * x2 - filter.a1 * y1 - filter.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace qv
