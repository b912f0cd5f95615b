/*
 * Converts between measure numbers, counted from 1, and seconds in a score whose time signature
 * can change along the way. The constructor sorts the changes, drops those that alter nothing and
 * stores beside them the second at which each takes effect; the two vectors run in parallel, so an
 * index found in one serves the other. Lookups by measure search the changes, lookups by time
 * search the starts, and both then multiply out whole measures from the change found. Before the
 * first change the tempo's own signature applies.
 */
#include "QuorvalenModels/Score/MeasureMap.h"

#include "QuorvalenModels/Notation/NotatedDuration.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {

namespace {

// Absorbs rounding for times on a barline: it counts as seconds when compared with a start, and as
// a fraction of a measure inside the floor of measureAtTime.
constexpr double barlineTolerance = 0.000000001;
constexpr std::size_t maximumBarlines = 10000;

// Sums the lengths of the measures before a measure, change by change. Asked for rising
// measures, it carries its sums along, so listing many barlines costs one pass.
class MeasureStarts {
public:
    MeasureStarts(const Tempo& tempo, const std::vector<SignatureChange>& changes)
        : tempo_(tempo), signature_(&tempo.signature()), next_(changes.begin()), end_(changes.end())
    {
    }

    // The cursor moves forward only, so measures must not fall between calls. With 2-second
    // measures and 3-second ones from measure 3, startOf(4) adds 2 * 2, then 1 * 3, and gives 7.
    double startOf(std::int64_t measure)
    {
        for (; next_ != end_ && next_->measure <= measure; ++next_) {
            t_ += static_cast<double>(next_->measure - first_) * tempo_.measureSeconds(*signature_);
            first_ = next_->measure;
            signature_ = &next_->signature;
        }
        return t_ + static_cast<double>(measure - first_) * tempo_.measureSeconds(*signature_);
    }

private:
    // The tempo, the signatures and the change list are referred to, not copied, so they must
    // outlive this object.
    const Tempo& tempo_;
    double t_ = 0;
    std::int64_t first_ = 1;
    const TimeSignature* signature_;
    std::vector<SignatureChange>::const_iterator next_;
    std::vector<SignatureChange>::const_iterator end_;
};

} // namespace

// Normalising reads the tempo already moved into tempo_, so tempo_ has to be declared before
// changes_.
MeasureMap::MeasureMap(Tempo tempo, const std::vector<SignatureChange>& changes)
    : tempo_(std::move(tempo)), changes_(normalizeChanges(changes, tempo_.signature()))
{
    changeStarts_.reserve(changes_.size());
    MeasureStarts starts(tempo_, changes_);
    for (const SignatureChange& change : changes_) {
        changeStarts_.push_back(starts.startOf(change.measure));
    }
}

// Gives the last change at or before the measure, or end() when none applies yet. With changes at
// 3 and 7, measure 6 finds the one at 3 and measure 2 finds end().
std::vector<SignatureChange>::const_iterator MeasureMap::changeAt(std::int64_t measure) const
{
    const auto after =
        std::upper_bound(changes_.begin(), changes_.end(), measure,
                         [](std::int64_t m, const SignatureChange& c) { return m < c.measure; });
    return after == changes_.begin() ? changes_.end() : after - 1;
}

std::vector<SignatureChange> MeasureMap::normalizeChanges(const std::vector<SignatureChange>& changes,
                                                          const TimeSignature& base)
{
    std::map<std::int64_t, const SignatureChange*> lastByMeasure;
    for (const SignatureChange& change : changes) {
        // Of several changes for one measure, the last in the input wins.
        lastByMeasure[change.measure] = &change;
    }
    std::vector<SignatureChange> result;
    const TimeSignature* inForce = &base;
    for (const auto& [measure, change] : lastByMeasure) {
        if (change->signature == *inForce) {
            continue;
        }
        // Measure 1 keeps the base signature, so a change numbered lower than 2 takes effect at 2.
        result.emplace_back(std::max<std::int64_t>(measure, 2), change->signature);
        // Points into the caller's list, since elements of result can move as it grows.
        inForce = &change->signature;
    }
    return result;
}

const TimeSignature& MeasureMap::signatureAt(std::int64_t measure) const
{
    const auto change = changeAt(measure);
    return change == changes_.end() ? tempo_.signature() : change->signature;
}

double MeasureMap::timeOfMeasure(std::int64_t measure) const
{
    if (measure < 2) {
        return 0;
    }
    const auto change = changeAt(measure);
    if (change == changes_.end()) {
        return static_cast<double>(measure - 1) * tempo_.measureSeconds(tempo_.signature());
    }
    const double start = changeStarts_[static_cast<std::size_t>(change - changes_.begin())];
    return start + static_cast<double>(measure - change->measure) * tempo_.measureSeconds(change->signature);
}

double MeasureMap::secondsOfMeasure(std::int64_t measure) const
{
    return tempo_.measureSeconds(signatureAt(measure));
}

// With 2-second measures and 3-second ones from measure 3, time 8 lies past the change's start at
// 4, and floor((8 - 4) / 3) = 1 makes it measure 4.
std::int64_t MeasureMap::measureAtTime(double time) const
{
    // The negated test also catches NaN, which would pass a plain comparison with zero.
    if (!(time > 0)) {
        return 1;
    }
    // The changes whose first measure starts by `time` (less the tolerance): their starts rise.
    const auto reached = std::partition_point(changeStarts_.begin(), changeStarts_.end(), [&](double start) {
        return !(start - barlineTolerance > time);
    });
    std::int64_t m = 1;
    double t = 0;
    const TimeSignature* signature = &tempo_.signature();
    if (reached != changeStarts_.begin()) {
        const SignatureChange& change =
            changes_[static_cast<std::size_t>(reached - changeStarts_.begin()) - 1];
        m = change.measure;
        t = *(reached - 1);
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
    MeasureStarts starts(tempo_, changes_);
    // The cap ends the loop where the time test cannot, as with an infinite time or measures of no
    // length.
    for (std::int64_t m = 2; times.size() < maximumBarlines; ++m) {
        const double start = starts.startOf(m);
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
    // Taking off a microsecond keeps a duration that ends on a barline from opening another
    // measure: with 2-second measures, 4.0 gives 2 and 4.1 gives 3.
    return measureAtTime(duration - 0.000001);
}

} // namespace qv
