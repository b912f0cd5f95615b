/*
 * Finds the beat subdivision that best matches a list of times and pulls nearby times onto that
 * grid. fit asks phaseFit for the best offset of each division it tries, scored by the median
 * distance to the nearest grid line. A finer division replaces the current choice only when its
 * median falls below three quarters of the current one. The winning step and offset then drive the
 * snapping.
 */
#include "QuorvalenModels/Notation/RhythmGrid.h"

#include <algorithm>
#include <cmath>

namespace qv::RhythmGrid {

namespace {

constexpr int phaseCount = 48;
constexpr double improvementRatio = 0.75;
// Fraction of a step. Rounding leaves a time at most half a step from its nearest line, so with a
// step of 0.5 a time 0.1 away is moved and one 0.2 away is kept unchanged.
constexpr double snapWindow = 0.25;

double distanceToGrid(double time, double offset, double step)
{
    const double shifted = time - offset;
    return std::fabs(shifted - std::round(shifted / step) * step);
}

} // namespace

std::optional<Division> divisionFromRaw(int raw)
{
    if (raw < 1 || raw > 4) {
        return std::nullopt;
    }
    return static_cast<Division>(raw);
}

std::string_view frenchLabel(Division division)
{
    switch (division) {
    case Division::quarter:
        return "noires";
    case Division::eighth:
        return "croches";
    case Division::triplet:
        return "triolets";
    case Division::sixteenth:
        return "doubles";
    }
    return {};
}

PhaseFit phaseFit(Division division, const std::vector<double>& times, double beat)
{
    const double step = beat / subdivisions(division);
    PhaseFit best{0, 0};
    std::vector<double> deviations(times.size());
    for (int k = 0; k < phaseCount; ++k) {
        const double offset = (static_cast<double>(k) / phaseCount) * step;
        std::transform(times.begin(), times.end(), deviations.begin(),
                       [&](double time) { return distanceToGrid(time, offset, step); });
        std::sort(deviations.begin(), deviations.end());
        const double median = deviations.empty() ? 0 : deviations[deviations.size() / 2];
        // The first offset seeds best, and the strict comparison keeps the earliest offset on a
        // tie.
        if (k == 0 || median < best.medianDeviation) {
            best = {offset, median};
        }
    }
    return best;
}

std::optional<Fit> fit(const std::vector<double>& times, double beat)
{
    // Written as a negation so that a NaN beat is rejected too.
    if (times.size() < 4 || !(beat > 0)) {
        return std::nullopt;
    }
    Division division = Division::quarter;
    PhaseFit choice = phaseFit(Division::quarter, times, beat);
    const PhaseFit eighth = phaseFit(Division::eighth, times, beat);
    // Sixteenths are tried only after eighths win. A median of exactly 0 cannot be beaten, because
    // the test is strict.
    if (eighth.medianDeviation < improvementRatio * choice.medianDeviation) {
        division = Division::eighth;
        choice = eighth;
        const PhaseFit sixteenth = phaseFit(Division::sixteenth, times, beat);
        if (sixteenth.medianDeviation < improvementRatio * choice.medianDeviation) {
            division = Division::sixteenth;
            choice = sixteenth;
        }
    }
    const PhaseFit triplet = phaseFit(Division::triplet, times, beat);
    if (triplet.medianDeviation < improvementRatio * choice.medianDeviation) {
        division = Division::triplet;
        choice = triplet;
    }
    Fit result{division, beat / subdivisions(division), choice.offset, choice.medianDeviation, {}, 0};
    result.times.reserve(times.size());
    for (double time : times) {
        const double point = result.offset + std::round((time - result.offset) / result.step) * result.step;
        if (std::fabs(time - point) <= snapWindow * result.step) {
            result.snapped += point != time ? 1 : 0;
            result.times.push_back(point);
        } else {
            result.times.push_back(time);
        }
    }
    return result;
}

} // namespace qv::RhythmGrid
