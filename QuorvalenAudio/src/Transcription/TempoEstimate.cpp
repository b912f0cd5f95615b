/*
 * Estimates a tempo from onset times in any order. The median gap between sorted onsets serves as
 * a first beat length, fittedPeriod refines it over all onsets, and the tempo is then halved or
 * doubled towards the range set by lowestTempo and highestTempo.
 */
#include "QuorvalenAudio/Transcription/TempoEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::TempoEstimate {

namespace {

constexpr std::size_t minimumOnsets = 4;

// The slope of the least-squares line through (beat, time), or `fallback` when every onset
// falls on one beat.
double fittedPeriod(const std::vector<double>& times, double reference)
{
    const auto count = static_cast<double>(times.size());
    std::vector<double> beats(times.size());
    double beatSum = 0;
    double timeSum = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Onsets 0, 0.5, 1.02 and 1.5 with reference 0.5 fall on beats 0 to 3. The slope is 2.51 /
        // 5 = 0.502 s per beat.
        beats[i] = std::round((times[i] - times.front()) / reference);
        beatSum += beats[i];
        timeSum += times[i];
    }
    const double beatMean = beatSum / count;
    const double timeMean = timeSum / count;
    double covariance = 0;
    double variance = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        covariance += (beats[i] - beatMean) * (times[i] - timeMean);
        variance += (beats[i] - beatMean) * (beats[i] - beatMean);
    }
    return variance > 0 ? covariance / variance : reference;
}

} // namespace

std::optional<double> estimate(std::span<const double> onsets)
{
    if (onsets.size() < minimumOnsets) {
        return std::nullopt;
    }
    std::vector<double> times(onsets.begin(), onsets.end());
    std::sort(times.begin(), times.end());
    std::vector<double> intervals;
    intervals.reserve(times.size());
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Duplicate onsets give a gap of 0, which is left out because fittedPeriod divides by the
        // median gap.
        if (const double interval = times[i] - times[i - 1]; interval > 0) {
            intervals.push_back(interval);
        }
    }
    if (intervals.empty()) {
        return std::nullopt;
    }
    std::sort(intervals.begin(), intervals.end());
    const double period = fittedPeriod(times, intervals[intervals.size() / 2]);
    if (!std::isfinite(period) || !(period > 0)) {
        return std::nullopt;
    }
    double tempo = 60 / period;
    // An infinite tempo would stay infinite when halved, and the loop below would never end.
    if (!std::isfinite(tempo)) {
        return std::nullopt; // a period too short to be divided into
    }
    while (tempo >= highestTempo) {
        tempo /= 2;
    }
    while (tempo < lowestTempo) {
        tempo *= 2;
    }
    return std::round(tempo * 100) / 100;
}

} // namespace qv::TempoEstimate
