/*
 * Turns onset times into whole grid positions, four to a beat, while following tempo changes, with
 * a Viterbi search. A state pairs a position in the bar with a tempo factor. For each interval,
 * decode takes the gaps offered by candidateGaps, scores them against the measured duration, the
 * priors and the tempo change, and records the best predecessor of each state. It then walks those
 * records back from the best final state, so the forward pass must be complete before any position
 * is known.
 */
#include "QuorvalenModels/Notation/RhythmHMM.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::RhythmHMM {

namespace {

constexpr double minusInfinity = -std::numeric_limits<double>::infinity();
// Gaps beyond this many positions (days of playing) are not followed.
constexpr double largestGap = 1e9;

struct Back {
    std::int32_t gap = -1;
    std::int32_t previousTempo = -1;
};

// Each factor is computed from k rather than by repeated addition, so rounding errors do not build
// up, and the small tolerance keeps an upper bound that lands on a step. The size test ends the
// loop even for an infinite upper bound or a tiny step.
std::vector<double> tempoFactors(const Configuration& c)
{
    std::vector<double> factors;
    if (!(c.tempoStep > 0) || !std::isfinite(c.tempoLower) || !(c.tempoUpper >= c.tempoLower)) {
        return factors;
    }
    for (int k = 0;; ++k) {
        const double factor = std::fma(k, c.tempoStep, c.tempoLower);
        if (factor > c.tempoUpper + 1e-9 || factors.size() > 10000) {
            break;
        }
        factors.push_back(factor);
    }
    return factors;
}

// Ranks positions as bar start, beat, half beat and the rest. A prior list shorter than four
// reuses its last entry, so it must not be empty, which decode checks first.
std::vector<double> positionPriors(const Configuration& c)
{
    const auto prior = [&](std::size_t index) {
        return c.positionLogPrior[std::min(index, c.positionLogPrior.size() - 1)];
    };
    std::vector<double> priors(static_cast<std::size_t>(c.positionsPerBar));
    for (int p = 0; p < c.positionsPerBar; ++p) {
        priors[static_cast<std::size_t>(p)] = p == 0       ? prior(0)
                                              : p % 4 == 0 ? prior(1)
                                              : p % 2 == 0 ? prior(2)
                                                           : prior(3);
    }
    return priors;
}

// Takes x, the interval in grid positions, and widens the tempo range by one on each side. With
// tempo bounds 0.8 and 1.25 and x = 4, the candidates are 2 to 6 if G allows. An interval longer
// than G + 0.5 gets one rounded gap instead of a range. An empty range, as for a negative x,
// collapses to a single gap.
std::vector<std::int64_t> candidateGaps(double x, const Configuration& c)
{
    const int G = c.maximumGap;
    if (x > G + 0.5) {
        return {static_cast<std::int64_t>(std::round(std::min(x, largestGap)))};
    }
    const std::int64_t low =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(c.tempoLower * x)) - 1);
    const std::int64_t high =
        std::min<std::int64_t>(static_cast<std::int64_t>(std::ceil(c.tempoUpper * x)) + 1, G);
    if (high < low) {
        return {std::min<std::int64_t>(low, G)};
    }
    std::vector<std::int64_t> gaps;
    for (std::int64_t g = low; g <= high; ++g) {
        gaps.push_back(g);
    }
    return gaps;
}

// Picks the finest level used by at least the given share of positions. With 10 positions and a
// share of 0.2, two odd positions are enough for sixteenths. The eighth test counts odd positions
// as well.
RhythmGrid::Division divisionOf(const std::vector<std::int64_t>& positions, double share)
{
    const double m = static_cast<double>(positions.size()) * share;
    const auto count = [&](auto predicate) {
        return static_cast<double>(std::count_if(positions.begin(), positions.end(), predicate));
    };
    if (count([](std::int64_t p) { return p % 2 != 0; }) >= m) {
        return RhythmGrid::Division::sixteenth;
    }
    if (count([](std::int64_t p) { return p % 4 != 0; }) >= m) {
        return RhythmGrid::Division::eighth;
    }
    return RhythmGrid::Division::quarter;
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration configuration{};
    return configuration;
}

std::optional<Result> decode(const std::vector<double>& onsets, const Configuration& c, double beat,
                             double origin)
{
    if (onsets.size() < 2 || !(beat > 0) || !std::isfinite(beat) || c.positionsPerBar < 1 || c.maximumGap < 0
        || c.positionLogPrior.empty() || !std::isfinite(origin)
        || !std::all_of(onsets.begin(), onsets.end(), [](double t) { return std::isfinite(t); })) {
        return std::nullopt;
    }
    const std::vector<double> factors = tempoFactors(c);
    if (factors.empty()) {
        return std::nullopt;
    }
    const auto P = static_cast<std::size_t>(c.positionsPerBar);
    const std::size_t T = factors.size();
    std::size_t k0 = 0;
    for (std::size_t k = 1; k < T; ++k) {
        if (std::fabs(factors[k] - 1.0) < std::fabs(factors[k0] - 1.0)) {
            k0 = k;
        }
    }
    const std::vector<double> pi = positionPriors(c);
    // Gaps beyond the maximum add nothing. candidateGaps offers a single gap for such intervals,
    // so the term would be the same on each path and could not change the choice.
    const auto gapPrior = [&](std::int64_t g) {
        if (g > c.maximumGap) {
            return 0.0;
        }
        const auto found = c.gapLogPrior.find(static_cast<int>(g));
        return found != c.gapLogPrior.end() ? found->second : c.otherGapLogPrior;
    };
    const double h = beat * 0.25;
    // An onset before the origin is clamped to position 0. With a beat of 0.5, h is 0.125, so a
    // first onset 1.0 after the origin starts at position 8.
    const double a = std::max(0.0, std::round(std::min((onsets[0] - origin) / h, largestGap)));
    const auto start = static_cast<std::int64_t>(a);
    const auto startPhase = static_cast<std::size_t>(start % c.positionsPerBar);
    const std::int64_t startBar = start / c.positionsPerBar;

    const auto state = [T](std::size_t p, std::size_t k) { return p * T + k; };
    std::vector<double> delta(P * T, minusInfinity);
    for (std::size_t p = 0; p < P; ++p) {
        if (!c.decodesPhase && p != startPhase) {
            continue;
        }
        for (std::size_t k = 0; k < T; ++k) {
            const double dk = static_cast<double>(k) - static_cast<double>(k0);
            // Starting away from the factor nearest 1 costs an eighth of what a tempo jump of the
            // same size costs later.
            delta[state(p, k)] = (c.decodesPhase ? pi[p] : 0.0) - 0.5 * dk * dk * c.tempoStepLogCost * 0.25;
        }
    }
    const std::size_t n = onsets.size();
    const auto J = static_cast<std::size_t>(std::max(0, c.maximumTempoJump));
    std::vector<Back> backs(n * P * T);
    std::vector<double> next(P * T);
    for (std::size_t i = 1; i < n; ++i) {
        const double d = onsets[i] - onsets[i - 1];
        const std::vector<std::int64_t> gaps = candidateGaps(d / h, c);
        std::fill(next.begin(), next.end(), minusInfinity);
        Back* back = &backs[i * P * T];
        for (std::size_t p = 0; p < P; ++p) {
            for (std::size_t j = 0; j < T; ++j) {
                const double from = delta[state(p, j)];
                if (from == minusInfinity) {
                    continue;
                }
                for (std::int64_t g : gaps) {
                    const auto q =
                        static_cast<std::size_t>((static_cast<std::int64_t>(p) + g) % c.positionsPerBar);
                    const double fromGap = from + gapPrior(g) + pi[q];
                    // The test on j avoids unsigned wrap-around when the tempo window reaches
                    // below index 0.
                    for (std::size_t k = j > J ? j - J : 0; k <= std::min(T - 1, j + J); ++k) {
                        // A factor above 1 means faster playing: with h = 0.125, g = 4 and a
                        // factor of 1.25, the expected duration is 0.4 instead of 0.5.
                        const double e = static_cast<double>(g) * h / factors[k];
                        const double sigma = e * c.relativeSigma + c.timingSigma;
                        const double z = (d - e) / sigma;
                        const double dk = static_cast<double>(k) - static_cast<double>(j);
                        // Gaussian log likelihood without its constant term. Since sigma grows
                        // with the expected duration, its logarithm must stay, or long gaps would
                        // gain from their wider tolerance at no cost.
                        const double score =
                            fromGap - 0.5 * z * z - std::log(sigma) - c.tempoStepLogCost * dk * dk;
                        if (score > next[state(q, k)]) {
                            next[state(q, k)] = score;
                            back[state(q, k)] = {static_cast<std::int32_t>(g), static_cast<std::int32_t>(j)};
                        }
                    }
                }
            }
        }
        delta.swap(next);
    }
    const std::size_t final =
        static_cast<std::size_t>(std::max_element(delta.begin(), delta.end()) - delta.begin());
    if (delta[final] == minusInfinity) {
        return std::nullopt;
    }
    std::vector<std::int64_t> gapOf(n, 0);
    std::vector<std::size_t> tempoOf(n, 0);
    std::size_t phase = final / T;
    std::size_t tempo = final % T;
    tempoOf[n - 1] = tempo;
    for (std::size_t i = n - 1; i >= 1; --i) {
        const Back& b = backs[i * P * T + state(phase, tempo)];
        if (b.gap < 1 || b.previousTempo < 0 || static_cast<std::size_t>(b.previousTempo) >= T) {
            return std::nullopt;
        }
        gapOf[i] = b.gap;
        const auto shift = static_cast<std::size_t>(b.gap % c.positionsPerBar);
        // P is added before subtracting to keep the unsigned value from wrapping: with P = 16,
        // phase 2 and a gap of 5, the earlier phase is 13.
        phase = (phase + P - shift) % P;
        tempo = static_cast<std::size_t>(b.previousTempo);
        tempoOf[i - 1] = tempo;
    }
    Result result;
    result.positions.resize(n);
    // The bar comes from the rounded first onset and the phase from the traceback, which ends at
    // the phase of onset 0.
    result.positions[0] = startBar * c.positionsPerBar + static_cast<std::int64_t>(phase);
    for (std::size_t i = 1; i < n; ++i) {
        result.positions[i] = result.positions[i - 1] + gapOf[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Times count from the origin at the nominal beat; the tempo factors are returned
        // separately.
        result.times.push_back(static_cast<double>(result.positions[i]) * h);
        result.tempo.push_back(factors[tempoOf[i]]);
    }
    result.division = divisionOf(result.positions, c.divisionShare);
    return result;
}

} // namespace qv::RhythmHMM
