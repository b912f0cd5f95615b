#include "QuorvalenModels/Score/MeasureMap.h"

#include "QuorvalenModels/Notation/NotatedDuration.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {

namespace {

constexpr double barlineTolerance = 0.000000001;
constexpr std::size_t maximumBarlines = 10000;

} // namespace

MeasureMap::MeasureMap(Tempo tempo, const std::vector<SignatureChange>& changes)
    : tempo_(std::move(tempo)), changes_(normalizeChanges(changes, tempo_.signature()))
{
}

std::vector<SignatureChange> MeasureMap::normalizeChanges(const std::vector<SignatureChange>& changes,
                                                          const TimeSignature& base)
{
    std::map<std::int64_t, const SignatureChange*> lastByMeasure;
    for (const SignatureChange& change : changes) {
        lastByMeasure[change.measure] = &change;
    }
    std::vector<SignatureChange> result;
    const TimeSignature* inForce = &base;
    for (const auto& [measure, change] : lastByMeasure) {
        if (change->signature == *inForce) {
            continue;
        }
        result.emplace_back(std::max<std::int64_t>(measure, 2), change->signature);
        inForce = &change->signature;
    }
    return result;
}

const TimeSignature& MeasureMap::signatureAt(std::int64_t measure) const
{
    const TimeSignature* found = &tempo_.signature();
    for (const SignatureChange& change : changes_) {
        if (change.measure <= measure) {
            found = &change.signature;
        }
    }
    return *found;
}

double MeasureMap::timeOfMeasure(std::int64_t measure) const
{
    if (measure < 2) {
        return 0;
    }
    double t = 0;
    std::int64_t first = 1;
    const TimeSignature* signature = &tempo_.signature();
    for (const SignatureChange& change : changes_) {
        if (change.measure > measure) {
            continue;
        }
        t += static_cast<double>(change.measure - first) * tempo_.measureSeconds(*signature);
        first = change.measure;
        signature = &change.signature;
    }
    return t + static_cast<double>(measure - first) * tempo_.measureSeconds(*signature);
}

double MeasureMap::secondsOfMeasure(std::int64_t measure) const
{
    return tempo_.measureSeconds(signatureAt(measure));
}

std::int64_t MeasureMap::measureAtTime(double time) const
{
    if (!(time > 0)) {
        return 1;
    }
    std::int64_t m = 1;
    double t = 0;
    const TimeSignature* signature = &tempo_.signature();
    for (const SignatureChange& change : changes_) {
        const double start = t + static_cast<double>(change.measure - m) * tempo_.measureSeconds(*signature);
        if (start - barlineTolerance > time) {
            break;
        }
        m = change.measure;
        t = start;
        signature = &change.signature;
    }
    const double length = tempo_.measureSeconds(*signature);
    if (length > 0) {
        // Times far beyond any score saturate instead of overflowing the measure count.
        const double extra = std::floor((time - t) / length + barlineTolerance);
        m += static_cast<std::int64_t>(std::min(extra, 9.0e15));
    }
    return m;
}

std::vector<double> MeasureMap::barlineTimes(double time) const
{
    if (!(time > 0)) {
        return {};
    }
    if (changes_.empty()) {
        return evenBarlineTimes(time, tempo_.secondsPerMeasure());
    }
    std::vector<double> times;
    for (std::int64_t m = 2; times.size() < maximumBarlines; ++m) {
        const double start = timeOfMeasure(m);
        if (time + barlineTolerance < start) {
            break;
        }
        times.push_back(start);
    }
    return times;
}

std::int64_t MeasureMap::measuresCovering(double duration) const
{
    if (!(duration > 0)) {
        return 0;
    }
    return measureAtTime(duration - 0.000001);
}

} // namespace qv
