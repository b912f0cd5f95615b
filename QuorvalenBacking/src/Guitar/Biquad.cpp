/*
 * Designs second-order high-pass, low-pass and peak filters and runs them over sample buffers in
 * place. The designs compute raw coefficients that normalised scales, so running a filter needs no
 * division. Each run starts with fresh filter state, so a signal cut into separate calls does not
 * continue smoothly from one to the next.
 */
#include "QuorvalenBacking/Guitar/Biquad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

constexpr double twoPi = 6.283185307179586;

// Dividing by a0 makes the leading feedback coefficient 1, which is why only five values are kept,
// in the order b0, b1, b2, a1, a2.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

} // namespace

// The divisor takes the place of 2Q in the usual cookbook formula, so a larger one gives a sharper
// corner. The numerator sums to zero, which blocks DC.
Biquad Biquad::highPass(double frequency, double sampleRate, double divisor)
{
    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / divisor;
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Numerator and denominator both sum to 2 - 2c, so DC passes at gain 1.
Biquad Biquad::lowPass(double frequency, double sampleRate, double divisor)
{
    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / divisor;
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Gain at the centre frequency is a squared, because alpha * a stands over alpha / a there: a = 2
// gives 4, about 12 dB. With a = 1 the filter changes nothing.
Biquad Biquad::peak(double frequency, double sampleRate, double a, double divisor)
{
    const double w0 = twoPi * frequency / sampleRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / divisor;
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

void Biquad::apply(std::vector<float>& samples) const
{
    BiquadRunning running{*this};
    for (float& sample : samples) {
        sample = static_cast<float>(running.step(sample));
    }
}

namespace {

// `count` filters in series; a count known when compiled lets each sample's stages unroll.
template <std::size_t count> void inSeries(std::vector<float>& samples, const Biquad* filters)
{
    std::array<BiquadRunning, count> running;
    for (std::size_t k = 0; k < count; ++k) {
        running[k].filter = filters[k];
    }
    for (float& sample : samples) {
        float x = sample;
        for (BiquadRunning& stage : running) {
            // Rounding to float after each stage matches what apply does when the filters are run
            // one after another.
            x = static_cast<float>(stage.step(x));
        }
        sample = x;
    }
}

} // namespace

void Biquad::applyInSeries(std::vector<float>& samples, std::span<const Biquad> filters)
{
    std::size_t done = 0;
    while (done < filters.size()) {
        const Biquad* next = filters.data() + done;
        // Takes up to six filters per pass over the samples, in their given order: eight filters
        // run as six and then two. The loop condition rules out zero, so the default case means
        // exactly one left.
        switch (std::min<std::size_t>(filters.size() - done, 6)) {
        case 6:
            inSeries<6>(samples, next);
            done += 6;
            break;
        case 5:
            inSeries<5>(samples, next);
            done += 5;
            break;
        case 4:
            inSeries<4>(samples, next);
            done += 4;
            break;
        case 3:
            inSeries<3>(samples, next);
            done += 3;
            break;
        case 2:
            inSeries<2>(samples, next);
            done += 2;
            break;
        default:
            inSeries<1>(samples, next);
            done += 1;
            break;
        }
    }
}

} // namespace qv
