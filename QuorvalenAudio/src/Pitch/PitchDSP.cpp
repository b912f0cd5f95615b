#include "QuorvalenAudio/Pitch/PitchDSP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace qv::PitchDSP {

namespace {

// The first candidate reaching this share of the best one is the period: whole multiples of
// the period match nearly as well as the period itself, and can land closer to a whole lag.
constexpr float periodPeakRatio = 0.9f;
// A candidate at twice the chosen lag that beats it by this much shows the chosen lag to be
// half the period (a strong second harmonic over a weak fundamental).
constexpr float subOctaveMargin = 0.03f;
// How far from exactly twice the lag the sub-octave candidate may lie, as a share of the lag.
constexpr double subOctaveTolerance = 0.03;
// …and it must leave unmatched at most this share of what the chosen lag leaves: a weak
// fundamental leaves almost nothing at the true period, while an attack that merely repeats
// better over two periods than over one (a bass string's first tenths of a second) still
// leaves a good part of it.
constexpr float subOctaveResidue = 0.1f;
// n(t) is kept for at most this many lags, on the stack.
constexpr std::size_t largestLag = 4096;

// A lag limit from a frequency, the fraction dropped; absurd bounds give -1.
long lagFor(double sampleRate, double frequency)
{
    const double lag = sampleRate / frequency;
    if (!std::isfinite(lag) || lag < 0 || lag > static_cast<double>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<long>(lag);
}

// Four floats that the compiler keeps in one vector register where it has them; on other
// processors it does the same sums lane by lane.
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));

Lanes lanesAt(const float* at)
{
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

// r(t) over j = 0 … n-t-1 into r[t], from the sums of the blocks of four before `from`: each
// lag keeps four running sums (lane k adds the products at j ≡ k mod 4, so that the additions
// overlap), the products past the last whole block go to lane 0, and the lanes add up pairwise.
void finishAutocorrelation(const float* x, std::size_t count, std::size_t t, Lanes sums, std::size_t from,
                           float* r)
{
    const std::size_t length = count - t;
    std::size_t j = from;
    for (; j + 4 <= length; j += 4)
        sums += lanesAt(x + j) * lanesAt(x + j + t);
    for (; j < length; ++j)
        sums[0] += x[j] * x[j + t];
    r[t] = (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// r(t) for t = lag … lag+7 into r[t]: the blocks every one of these lags has in full are read
// once for all of them, each lag's sums in a register of its own.
void eightAutocorrelations(const float* x, std::size_t count, std::size_t lag, float* r)
{
    Lanes s0{}, s1{}, s2{}, s3{}, s4{}, s5{}, s6{}, s7{};
    const std::size_t shared = count - (lag + 7);
    std::size_t common = 0;
    for (; common + 4 <= shared; common += 4) {
        const Lanes head = lanesAt(x + common);
        const float* ahead = x + common + lag;
        s0 += head * lanesAt(ahead);
        s1 += head * lanesAt(ahead + 1);
        s2 += head * lanesAt(ahead + 2);
        s3 += head * lanesAt(ahead + 3);
        s4 += head * lanesAt(ahead + 4);
        s5 += head * lanesAt(ahead + 5);
        s6 += head * lanesAt(ahead + 6);
        s7 += head * lanesAt(ahead + 7);
    }
    std::size_t t = lag;
    for (const Lanes sums : {s0, s1, s2, s3, s4, s5, s6, s7})
        finishAutocorrelation(x, count, t++, sums, common, r);
}

// n(t) = 2 r(t) / m(t) for t = 1 … last, into n[t]; m(t) = the sum of x[j]² + x[j+t]² over
// the same j, kept from lag to lag: m(t+1) = m(t) - x[N-t-1]² - x[t]².
void normalisedDifference(const float* x, std::size_t count, std::size_t last, float* n)
{
    std::size_t t = 1;
    for (; t + 7 <= last; t += 8)
        eightAutocorrelations(x, count, t, n);
    for (; t <= last; ++t)
        finishAutocorrelation(x, count, t, Lanes{}, 0, n);
    double m = 0;
    for (std::size_t j = 0; j + 1 < count; ++j)
        m += double(x[j]) * x[j] + double(x[j + 1]) * x[j + 1];
    for (t = 1; t <= last; ++t) {
        const double clamped = std::max(m, 0.0);
        n[t] = clamped > 0 ? static_cast<float>(2.0 * n[t] / clamped) : 0.0f;
        const double tail = x[count - t - 1];
        const double head = x[t];
        m -= tail * tail + head * head;
    }
}

struct Candidate {
    long lag = -1;
    float value = 0;
};

// The key maxima: the highest point of each stretch of lags where n is positive, after n first
// stops being positive. The slope falling from lag 0 is thus never a candidate, however noise
// ripples it, and neither is a bump on the rise to a peak, since only the top of a stretch
// counts. Calls visit(candidate) for each stretch whose top lies in first … end-1.
template <typename Visit>
void forEachKeyMaximum(const float* n, long first, long end, long last, Visit&& visit)
{
    long t = 1;
    while (t <= last && n[t] > 0)
        ++t;
    Candidate top;
    for (; t <= last; ++t) {
        if (n[t] > 0 && n[t] > top.value)
            top = {t, n[t]};
        const bool stretchEnds = n[t] <= 0 || t == last;
        if (stretchEnds && top.lag >= 0) {
            if (top.lag >= first && top.lag < end)
                visit(top);
            top = {};
        }
    }
}

// The chosen candidate, or the one near twice its lag when that one is clearly better and
// nearly perfect besides.
Candidate choosePeriod(const float* n, long first, long end, long last, float threshold)
{
    float best = 0;
    forEachKeyMaximum(n, first, end, last, [&](Candidate c) { best = std::max(best, c.value); });
    if (!(best > threshold))
        return {};
    const float floor = std::max(threshold, periodPeakRatio * best);
    Candidate chosen;
    forEachKeyMaximum(n, first, end, last, [&](Candidate c) {
        if (chosen.lag < 0 && c.value > floor)
            chosen = c;
    });
    Candidate octave;
    const double slack = subOctaveTolerance * static_cast<double>(chosen.lag);
    forEachKeyMaximum(n, first, end, last, [&](Candidate c) {
        if (std::fabs(static_cast<double>(c.lag - 2 * chosen.lag)) <= slack && c.value > octave.value)
            octave = c;
    });
    const bool isPeriod = octave.value > chosen.value + subOctaveMargin
                          && 1.0f - octave.value <= subOctaveResidue * (1.0f - chosen.value);
    return isPeriod ? octave : chosen;
}

// The best key maximum near lag / divisor, for divisors 2 and 3.
void findShorter(const float* n, long first, long end, long last, long lag, Result& result)
{
    for (const int divisor : {2, 3}) {
        const double target = static_cast<double>(lag) / divisor;
        const double slack = subOctaveTolerance * target;
        forEachKeyMaximum(n, first, end, last, [&](Candidate c) {
            if (std::fabs(static_cast<double>(c.lag) - target) <= slack && c.value > result.shorterClarity) {
                result.shorterClarity = c.value;
                result.shorterDivisor = divisor;
            }
        });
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
    const long end = std::min({static_cast<long>(count / 2), maxLag, static_cast<long>(largestLag) - 1});
    if (end <= minLag || end < 2)
        return std::nullopt;
    // A maximum above the sample rate lets lag 0 in, and a block always matches itself
    // perfectly there: no period is found.
    if (minLag == 0)
        return std::nullopt;
    // One lag past the range, so that the last lag has both neighbours.
    const long last = end;
    std::array<float, largestLag + 1> n{};
    normalisedDifference(samples.data(), count, static_cast<std::size_t>(last), n.data());

    const Candidate chosen = choosePeriod(n.data(), minLag, end, last, clarityThreshold);
    if (chosen.lag <= 0)
        return std::nullopt;
    // The vertex of the parabola through the peak and its neighbours, within half a lag.
    const auto at = static_cast<std::size_t>(chosen.lag);
    const double before = n[at - 1], peak = n[at], after = n[at + 1];
    const double curvature = before - 2.0 * peak + after;
    const double offset = curvature < 0 ? std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5) : 0.0;
    Result result{sampleRate / (static_cast<double>(chosen.lag) + offset), chosen.value,
                  static_cast<int>(chosen.lag)};
    findShorter(n.data(), minLag, end, last, chosen.lag, result);
    return result;
}

} // namespace qv::PitchDSP
