/*
 * Scores a transcription against a reference and turns the counts into ratios. evaluate() chooses
 * the method: a timed reference is matched by onset, an untimed one by the order of its pitches,
 * and only the latter uses the quantised times and the beat. Both methods share checkOnNeck().
 */
#include "QuorvalenAudio/Transcription/TakeEvaluation.h"

#include "TakeEvaluationSteps.h"

#include <algorithm>

namespace qv::TakeEvaluation {

double Result::precision() const
{
    // The floor of 1 makes an empty detection score 0 instead of dividing by zero; 8 found and 2
    // extra give 0.8.
    return static_cast<double>(found) / static_cast<double>(std::max<std::int64_t>(found + extra, 1));
}

double Result::recall() const
{
    return static_cast<double>(found) / static_cast<double>(std::max<std::int64_t>(annotated, 1));
}

double Result::fMeasure() const
{
    const double p = precision();
    const double r = recall();
    // Precision 0.8 and recall 0.5 give 0.8 / 1.3, about 0.62; both at zero give 0 rather than
    // NaN.
    return p + r > 0 ? 2 * p * r / (p + r) : 0;
}

std::optional<NeckCheck> checkOnNeck(std::size_t index,
                                     const std::vector<std::optional<TabPosition>>& positions,
                                     const std::vector<std::int64_t>& openStrings,
                                     const ReferenceScore::Note& note)
{
    if (!note.openString || index >= positions.size() || !positions[index])
        return std::nullopt;
    const auto& position = *positions[index];
    if (position.string < 0 || position.string >= static_cast<std::int64_t>(openStrings.size()))
        return std::nullopt;
    NeckCheck check;
    // Strings are compared by open pitch, not by number: string 1 of open strings {40, 45} matches
    // a reference open string of 45.
    check.stringRight = openStrings[static_cast<std::size_t>(position.string)] == *note.openString;
    check.fretRight = check.stringRight && note.fret && *note.fret == position.fret;
    return check;
}

Result evaluate(const std::vector<TranscribedNote>& detected,
                const std::vector<std::optional<TabPosition>>& positions,
                const std::vector<std::int64_t>& openStrings, const ReferenceScore::Reference& reference,
                const std::unordered_map<Uuid, double>& times, std::optional<double> beat)
{
    if (reference.isTimed)
        return evaluateTimed(detected, positions, openStrings, reference);
    return evaluateAligned(detected, positions, openStrings, reference, times, beat);
}

} // namespace qv::TakeEvaluation
