/*
 * Estimates the pitch of a sample window from how well it matches itself when shifted. estimate
 * turns the frequency limits into a range of lags, differenceFunction scores those lags, chooseLag
 * picks a peak and refinedLag places it between whole lags. The score array is indexed by lag and
 * filled only within that range, so a chosen lag must have a scored neighbour on each side.
 */
#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qv::TranscriptionPitchDSP {

namespace {

constexpr std::size_t minimumWindow = 64;
constexpr double boundaryMargin = 1.06;

// d(τ) for every lag of [minimumLag, maximumLag], stored at index τ.
void differenceFunction(std::span<const float> x, int minimumLag, int maximumLag, std::vector<float>& d)
{
    const int n = static_cast<int>(x.size());
    for (int lag = minimumLag; lag <= maximumLag; ++lag) {
        float r = 0;
        float m = 0;
        for (int k = 0; k < n - lag; ++k) {
            const float a = x[static_cast<std::size_t>(k)];
            const float b = x[static_cast<std::size_t>(k + lag)];
            r += a * b;
            m += a * a + b * b;
        }
        // A higher score is a better match: where both stretches are equal, m is 2r and the score
        // is 1. Silence makes m 0 and scores 0.
        d[static_cast<std::size_t>(lag)] = m > 0 ? 2 * r / m : 0.0f;
    }
}

// The chosen whole lag: the first key maximum above peakRatio × the highest one.
std::optional<int> chooseLag(const std::vector<float>& d, int minimumLag, int maximumLag, float threshold,
                             float peakRatio)
{
    std::vector<int> candidates;
    candidates.reserve(16);
    float highest = -std::numeric_limits<float>::infinity();
    for (int lag = minimumLag + 1; lag <= maximumLag - 1; ++lag) {
        const auto at = static_cast<std::size_t>(lag);
        // Strict on the left and not on the right, so a flat top such as 0.7, 0.9, 0.9, 0.6 yields
        // only its first lag.
        if (d[at] > threshold && d[at] > d[at - 1] && d[at] >= d[at + 1]) {
            candidates.push_back(lag);
            highest = std::max(highest, d[at]);
        }
    }
    if (candidates.empty() || !(highest > 0)) {
        return std::nullopt;
    }
    for (const int lag : candidates) {
        // Multiples of the true period also peak, so taking the highest could land an octave too
        // low. With 0.85 at lag 100, 0.9 at lag 200 and a ratio of 0.9, the limit is 0.81 and lag
        // 100 wins.
        if (d[static_cast<std::size_t>(lag)] > peakRatio * highest) {
            return lag;
        }
    }
    return std::nullopt;
}

double refinedLag(const std::vector<float>& d, int lag)
{
    const auto at = static_cast<std::size_t>(lag);
    const double a = d[at - 1];
    const double b = d[at];
    const double c = d[at + 1];
    const double curvature = a - 2 * b + c;
    double delta = 0;
    if (curvature < 0) {
        // The vertex of the parabola through three scores: 0.6, 0.9 and 0.8 give a curvature of
        // −0.4 and a shift of 0.25.
        const double shift = (a - c) / (2 * curvature);
        if (std::abs(shift) < 0.5) {
            delta = shift;
        }
    }
    return lag + delta;
}

} // namespace

double lowestFrequency(int count, double sampleRate)
{
    if (count < 5 || !(sampleRate > 0)) {
        return std::numeric_limits<double>::infinity();
    }
    // The integer half of the window is the longest lag: 2048 samples at 48000 Hz give 46.875 Hz.
    return sampleRate / (count / 2);
}

std::optional<Result> estimate(std::span<const float> samples, double sampleRate, double minimumFrequency,
                               double maximumFrequency, float threshold, float peakRatio)
{
    const std::size_t n = samples.size();
    if (n < minimumWindow || !(sampleRate > 0) || !(maximumFrequency > minimumFrequency)) {
        return std::nullopt;
    }
    const double fmin = std::max(minimumFrequency, sampleRate / static_cast<double>(n / 2));
    if (!(maximumFrequency > fmin)) {
        return std::nullopt;
    }
    // The cap of 1e9 keeps the casts within int when a quotient is huge.
    const int minimumLag = std::max(2, static_cast<int>(std::min(sampleRate / maximumFrequency, 1e9)));
    const int maximumLag = static_cast<int>(std::min({sampleRate / fmin, static_cast<double>(n / 2), 1e9}));
    // Leaves at least two lags that have neighbours on both sides.
    if (!(minimumLag + 2 < maximumLag)) {
        return std::nullopt;
    }
    std::vector<float> d(static_cast<std::size_t>(maximumLag) + 1, 0.0f);
    differenceFunction(samples, minimumLag, maximumLag, d);
    const auto lag = chooseLag(d, minimumLag, maximumLag, threshold, peakRatio);
    if (!lag) {
        return std::nullopt;
    }
    const double refined = refinedLag(d, *lag);
    if (!(refined > 0)) {
        return std::nullopt;
    }
    const double frequency = sampleRate / refined;
    if (!std::isfinite(frequency) || !(frequency > 0)) {
        return std::nullopt;
    }
    // The last value is true when the frequency lies less than 6 % above the lower limit: for 80
    // Hz, below 84.8.
    return Result{frequency, d[static_cast<std::size_t>(*lag)], fmin * boundaryMargin > frequency};
}

} // namespace qv::TranscriptionPitchDSP
