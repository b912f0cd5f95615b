#pragma once

#include "QuorvalenModels/Engraving/BarLineEngraving.h"
#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

/// The centre x of the measure of every rest that fills exactly one measure of a line,
/// between the bar line before it (the line's start for the first measure) and the one
/// after it. `bars` are the line's bar times; the functions give a note's start, the x of
/// a time and the x of a bar line.
template <typename StartOf, typename XOf, typename BarX>
std::unordered_map<Uuid, double> wholeMeasureCentres(const std::vector<TranscribedNote>& notes,
                                                     const std::vector<double>& bars, const StartOf& startOf,
                                                     const XOf& xOf, const BarX& barX)
{
    std::unordered_map<Uuid, double> centres;
    std::vector<double> boundaries{0};
    boundaries.insert(boundaries.end(), bars.begin(), bars.end());
    for (const TranscribedNote& note : notes) {
        if (!note.isRest()) {
            continue;
        }
        const double start = startOf(note);
        const auto i = std::find_if(boundaries.begin(), boundaries.end(),
                                    [&](double b) { return std::abs(b - start) < 1e-6; });
        if (i == boundaries.end() || i + 1 == boundaries.end()
            || !(std::abs(start + note.duration() - *(i + 1)) < 1e-6)) {
            continue;
        }
        const double left = i == boundaries.begin() ? xOf(*i) : barX(*i);
        centres[note.id()] = (left + barX(*(i + 1))) / 2;
    }
    return centres;
}

/// Where the pieces tied in from the line before end: a line may hold nothing else.
template <typename StartOf>
double incomingEnd(const std::vector<TranscribedNote>& incoming, const StartOf& startOf)
{
    double end = 0;
    for (const TranscribedNote& note : incoming) {
        end = std::max(end, startOf(note) + note.duration());
    }
    return end;
}

/// The bar lines a line draws: `bars`, those up to the end of its content, and on the
/// score's final line the bar that closes the measure the content ends in, so that a note
/// held past the last full measure ends inside the final bar instead of beyond it.
inline std::vector<double> closedBarTimes(std::vector<double> bars, double contentEnd, bool isFinalLine,
                                          const std::optional<BarLineEngraving::LineMeasures>& lineMeasures,
                                          std::optional<double> measure)
{
    if (!isFinalLine || !(contentEnd > 0) || (!bars.empty() && bars.back() > contentEnd - 1e-6)) {
        return bars;
    }
    if (lineMeasures) {
        const auto closing = std::find_if(lineMeasures->bars.begin(), lineMeasures->bars.end(),
                                          [&](double bar) { return bar > contentEnd - 1e-6; });
        if (closing != lineMeasures->bars.end()) {
            bars.push_back(*closing);
        }
    } else if (measure && *measure > 0) {
        bars.push_back(std::ceil((contentEnd - 1e-6) / *measure) * *measure);
    }
    return bars;
}

/// A line's measure moved to another signature at the same quarter-note duration.
inline std::optional<double> measureForSignature(std::optional<double> measure,
                                                 const std::optional<TimeSignature>& old,
                                                 const TimeSignature& next)
{
    if (!measure || !old) {
        return measure;
    }
    const double oldQuarters = lengthInQuarters(old->unit(), old->beats());
    if (!(oldQuarters > 0)) {
        return measure;
    }
    return lengthInQuarters(next.unit(), next.beats()) * (*measure / oldQuarters);
}

} // namespace qv
