#include "QuorvalenAudio/Pitch/HarmonicFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace qv {

namespace {

constexpr double fullCircle = 2.0 * std::numbers::pi;

using Gram = std::array<std::array<double, HarmonicFit::harmonicCount>, HarmonicFit::harmonicCount>;
using Projections = std::array<double, HarmonicFit::harmonicCount>;

// vᵀ M⁻¹ v for the symmetric positive definite leading `size` block of M (Cholesky); 0 when
// the block is not positive definite.
double inverseQuadratic(Gram m, Projections v, std::size_t size)
{
    for (std::size_t j = 0; j < size; ++j) {
        double diagonal = m[j][j];
        for (std::size_t k = 0; k < j; ++k)
            diagonal -= m[j][k] * m[j][k];
        if (!(diagonal > 0))
            return 0;
        m[j][j] = std::sqrt(diagonal);
        for (std::size_t i = j + 1; i < size; ++i) {
            double value = m[i][j];
            for (std::size_t k = 0; k < j; ++k)
                value -= m[i][k] * m[j][k];
            m[i][j] = value / m[j][j];
        }
    }
    // With M = L Lᵀ, vᵀ M⁻¹ v is |L⁻¹ v|².
    double sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t k = 0; k < i; ++k)
            v[i] -= m[i][k] * v[k];
        v[i] /= m[i][i];
        sum += v[i] * v[i];
    }
    return sum;
}

} // namespace

HarmonicFit::HarmonicFit(double sampleRate, int longestWindowFrames)
    : sampleRate_(sampleRate), tapered_(static_cast<std::size_t>(std::max(longestWindowFrames, 1)))
{
}

double HarmonicFit::taperCosineSum(double theta) const noexcept
{
    // Σ cos(θ n) over the window is sin(Nθ/2) / sin(θ/2); the taper adds the same shifted by
    // one cycle over the window either way.
    const double size = static_cast<double>(size_);
    const auto plain = [size](double angle) {
        const double half = std::sin(angle / 2);
        return std::fabs(half) < 1e-12 ? size : std::sin(size * angle / 2) / half;
    };
    const double cycle = fullCircle / size;
    return 0.5 * plain(theta) + 0.25 * plain(theta + cycle) + 0.25 * plain(theta - cycle);
}

double HarmonicFit::fittedEnergy(double frequency, std::size_t harmonics) const noexcept
{
    const double omega = fullCircle * frequency / sampleRate_;
    const double middle = 0.5 * static_cast<double>(size_ - 1);
    // Counted from the window's middle, the cosines and sines of a symmetric taper fit apart.
    // Every harmonic turns on at once, sample by sample, so that their turns overlap.
    Projections cosines{}, sines{}, turnReal{}, turnImaginary{}, real{}, imaginary{};
    for (std::size_t k = 0; k < harmonics; ++k) {
        const double step = static_cast<double>(k + 1) * omega;
        turnReal[k] = std::cos(step);
        turnImaginary[k] = -std::sin(step);
        real[k] = std::cos(step * middle);
        imaginary[k] = std::sin(step * middle);
    }
    for (std::size_t j = 0; j < size_; ++j) {
        const double x = tapered_[j];
        for (std::size_t k = 0; k < harmonicCount; ++k) {
            cosines[k] += x * real[k];
            sines[k] += x * imaginary[k];
            const double turnedReal = real[k] * turnReal[k] - imaginary[k] * turnImaginary[k];
            imaginary[k] = real[k] * turnImaginary[k] + imaginary[k] * turnReal[k];
            real[k] = turnedReal;
        }
    }
    std::array<double, 2 * harmonicCount + 1> overlap{};
    for (std::size_t m = 0; m <= 2 * harmonics; ++m)
        overlap[m] = taperCosineSum(static_cast<double>(m) * omega);
    Gram cosineGram{}, sineGram{};
    for (std::size_t j = 1; j <= harmonics; ++j)
        for (std::size_t k = 1; k <= harmonics; ++k) {
            const double difference = overlap[j > k ? j - k : k - j];
            cosineGram[j - 1][k - 1] = 0.5 * (difference + overlap[j + k]);
            sineGram[j - 1][k - 1] = 0.5 * (difference - overlap[j + k]);
        }
    return inverseQuadratic(cosineGram, cosines, harmonics) + inverseQuadratic(sineGram, sines, harmonics);
}

std::optional<double> HarmonicFit::refine(std::span<const float> window, double estimate) noexcept
{
    if (window.empty() || window.size() > tapered_.size() || !(estimate > 0) || !std::isfinite(estimate))
        return std::nullopt;
    // Hann, symmetric about the window's middle: 0.5 + 0.5 cos(2π n / N) for n counted from it.
    size_ = window.size();
    const std::complex<double> turn = std::polar(1.0, fullCircle / static_cast<double>(size_));
    std::complex<double> rotation = std::polar(1.0, std::numbers::pi / static_cast<double>(size_));
    for (std::size_t j = 0; j < size_; ++j) {
        tapered_[j] = (0.5 - 0.5 * rotation.real()) * static_cast<double>(window[j]);
        rotation *= turn;
    }
    const double highest = std::min(highestHarmonic, 0.45 * sampleRate_);
    const auto harmonics =
        std::min(harmonicCount, static_cast<std::size_t>(std::max(1.0, std::floor(highest / estimate))));
    // The fitted energy peaks over about a bin of the highest harmonic; a parabola through
    // three points a small share of that apart finds its top, and again closer around it. An
    // estimate off by more than that share starts wider.
    const double near = 0.25 * sampleRate_ / (static_cast<double>(size_) * static_cast<double>(harmonics));
    double step = near;
    double frequency = estimate;
    for (int pass = 0; pass < 8; ++pass) {
        const double below = fittedEnergy(frequency - step, harmonics);
        const double at = fittedEnergy(frequency, harmonics);
        const double above = fittedEnergy(frequency + step, harmonics);
        const double curvature = below - 2 * at + above;
        if (!(curvature < 0)) {
            if (step < near || pass > 0)
                return std::nullopt;
            step *= 4;
            continue;
        }
        const double offset = std::clamp(0.5 * (below - above) / curvature, -1.0, 1.0);
        frequency += offset * step;
        if (std::fabs(1200.0 * std::log2(frequency / estimate)) > searchCents)
            return std::nullopt;
        if (std::fabs(offset) < 1.0) {
            if (step < near)
                return frequency;
            step = near / 8;
        }
    }
    return std::nullopt;
}

} // namespace qv
