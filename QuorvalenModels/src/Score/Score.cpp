#include "QuorvalenModels/Score/Score.h"

#include "QuorvalenModels/Score/NoteSequence.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>
#include <cmath>

namespace qv {

Score::Score(Uuid id, ScoreContent content) : ScoreContent(std::move(content)), id_(id)
{
    signatureChanges = MeasureMap::normalizeChanges(signatureChanges, tempo.signature());
    sortNotesByOnset(notes);
    std::stable_sort(drums.begin(), drums.end(),
                     [](const GrooveHit& a, const GrooveHit& b) { return a.onset < b.onset; });
}

double Score::endTime() const
{
    double end = 0;
    for (const TranscribedNote& note : notes) {
        end = std::max(end, note.endTime());
    }
    return end;
}

std::int64_t Score::measureCount() const
{
    const double length = tempo.secondsPerMeasure();
    const double end = endTime();
    if (!(length > 0) || !(end > 0)) {
        return 0;
    }
    // Measure counts drive loops over measures; a note placed absurdly far away must not
    // make them run for ever.
    // An end a rounding error past a bar line (tuplets, odd tempi) opens no new measure.
    constexpr double tolerance = 0.000001;
    const double limit = static_cast<double>(maximumMeasureNumber);
    if (signatureChanges.empty()) {
        return static_cast<std::int64_t>(std::min(std::ceil((end - tolerance) / length), limit));
    }
    return std::min(measureMap().measureAtTime(end - tolerance), maximumMeasureNumber);
}

bool Score::reachesPastLastMeasure() const
{
    // As measureCount: an end a rounding error past the last bar line opens no measure.
    constexpr double tolerance = 0.000001;
    const double end = endTime();
    return end > 0 && end - tolerance > measureMap().timeOfMeasure(maximumMeasureNumber + 1);
}

Tuning Score::tuning() const
{
    if (auto named = Tuning::named(tuningID)) {
        return *named;
    }
    return Tuning::standard();
}

int Score::tuningTransposition() const
{
    return tuning().semitonesBelowStandard();
}

KeySignature Score::displayedKeySignature() const
{
    return keySignature.transposed(tuningTransposition());
}

std::vector<TranscribedNote> Score::writtenNotes() const
{
    return transposeNotes(notes, tuningTransposition());
}

std::string_view rawValue(ScoreContent::Origin origin)
{
    return origin == ScoreContent::Origin::played ? "played" : "written";
}

} // namespace qv
