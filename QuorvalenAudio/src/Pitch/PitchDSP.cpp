#include "QuorvalenAudio/Pitch/PitchDSP.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::PitchDSP {

namespace {

// A peak counts as the period when it reaches this share of the best value.
constexpr float periodPeakRatio = 0.9f;

// A lag limit from a frequency, the fraction dropped; absurd bounds give -1.
long lagFor(double sampleRate, double frequency)
{
    const double lag = sampleRate / frequency;
    if (!std::isfinite(lag) || lag < 0 || lag > static_cast<double>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<long>(lag);
}

// r(t) over j = 0 … n-t-1, four running sums so that the additions overlap.
float autocorrelation(const float* x, std::size_t count, std::size_t lag)
{
    float sums[4] = {0, 0, 0, 0};
    const std::size_t length = count - lag;
    std::size_t j = 0;
    for (; j + 4 <= length; j += 4)
        for (std::size_t k = 0; k < 4; ++k)
            sums[k] += x[j + k] * x[j + k + lag];
    for (; j < length; ++j)
        sums[0] += x[j] * x[j + lag];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// m(t) = the sum of x[j]² + x[j+t]² over the same j.
double squareSum(const float* x, std::size_t count, std::size_t lag)
{
    double sum = 0;
    for (std::size_t j = 0; j + lag < count; ++j)
        sum += double(x[j]) * x[j] + double(x[j + lag]) * x[j + lag];
    return sum;
}

float normalisedDifference(float r, double m)
{
    return m > 0 ? static_cast<float>(2.0 * r / m) : 0.0f;
}

// Calls visit(t, n(t)) for t = first … end-1 until it returns false, leaving out the lags
// where n still falls from its value at lag 0: that slope is no period, yet near its top it
// can outscore a true period that the block holds only partly (a note just begun).
template <typename Visit>
void forEachLag(const float* x, std::size_t count, long first, long end, Visit&& visit)
{
    // m(t+1) = m(t) - x[N-t-1]² - x[t]²: one pass for the first lag, then two terms a lag.
    double m = squareSum(x, count, static_cast<std::size_t>(first));
    bool falling = true;
    float previous = 0;
    for (long t = first; t < end; ++t) {
        const auto lag = static_cast<std::size_t>(t);
        const float n = normalisedDifference(autocorrelation(x, count, lag), std::max(m, 0.0));
        falling = falling && (t == first || n < previous);
        previous = n;
        if (!falling && !visit(t, n))
            return;
        const double tail = x[count - lag - 1];
        const double head = x[lag];
        m -= tail * tail + head * head;
    }
}

} // namespace

std::optional<Result> estimate(std::span<const float> samples, double sampleRate, double minimumFrequency,
                               double maximumFrequency, float clarityThreshold)
{
    const long minLag = lagFor(sampleRate, maximumFrequency);
    const long maxLag = lagFor(sampleRate, minimumFrequency);
    if (minLag < 0 || maxLag < 0)
        return std::nullopt;
    const auto count = samples.size();
    const long end = std::min(static_cast<long>(count / 2), maxLag);
    if (end <= minLag)
        return std::nullopt;
    const float* x = samples.data();

    float best = 0;
    long bestLag = -1;
    forEachLag(x, count, minLag, end, [&](long t, float n) {
        if (n > clarityThreshold && n > best) {
            best = n;
            bestLag = t;
        }
        return true;
    });
    if (bestLag <= 0)
        return std::nullopt;

    // Multiples of the period match nearly as well as the period, and a whole multiple can
    // land closer to a whole lag than the period does: the first stretch of lags that comes
    // close to the best holds the period, at its highest point (not at its first bump, which
    // noise puts on the rising slope).
    const float peakFloor = std::max(clarityThreshold, periodPeakRatio * best);
    long peakLag = -1;
    // n never falls below -1: this marks a neighbour that was not visited.
    constexpr float unvisited = -2;
    float peak = 0, beforePeak = unvisited, afterPeak = unvisited, previous = unvisited;
    forEachLag(x, count, minLag, end, [&](long t, float n) {
        if (t == peakLag + 1)
            afterPeak = n;
        if (n > peakFloor && n > peak) {
            peak = n;
            peakLag = t;
            beforePeak = previous;
        }
        previous = n;
        return peakLag < 0 || n > peakFloor || t == peakLag;
    });
    if (peakLag < 0)
        return std::nullopt;
    // The vertex of the parabola through the peak and its neighbours, within half a lag.
    double offset = 0;
    if (beforePeak != unvisited && afterPeak != unvisited) {
        const double curvature = double(beforePeak) - 2.0 * peak + afterPeak;
        if (curvature < 0)
            offset = std::clamp(0.5 * (beforePeak - afterPeak) / curvature, -0.5, 0.5);
    }
    return Result{sampleRate / (static_cast<double>(peakLag) + offset), peak, static_cast<int>(peakLag)};
}

} // namespace qv::PitchDSP
