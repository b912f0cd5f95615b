#include "ScoreReader/ReaderSpoken.h"

#include "ScorePanels/SpokenTexts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Draft/ScoreDraft.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::vector<const TranscribedNote*> ReaderSpoken::orderedNotes(const Score& score)
{
    std::vector<const TranscribedNote*> notes;
    notes.reserve(score.notes.size());
    for (const TranscribedNote& note : score.notes)
        notes.push_back(&note);
    std::stable_sort(notes.begin(), notes.end(), [](const TranscribedNote* a, const TranscribedNote* b) {
        if (a->onset() != b->onset())
            return a->onset() < b->onset();
        return a->midiNote() < b->midiNote();
    });
    return notes;
}

const TranscribedNote* ReaderSpoken::currentNote(const Score& score, std::optional<double> written)
{
    if (!written)
        return nullptr;
    const TranscribedNote* current = nullptr;
    for (const TranscribedNote* note : orderedNotes(score))
        if (note->onset() <= *written + 1e-6)
            current = note;
    return current;
}

std::int64_t ReaderSpoken::measureOf(const Score& score, double time)
{
    if (!score.signatureChanges.empty())
        return score.measureMap().measureAtTime(time);
    const double measure = score.tempo.secondsPerMeasure();
    if (!(measure > 0))
        return 1;
    return static_cast<std::int64_t>(std::floor(time / measure + 1e-9)) + 1;
}

QString ReaderSpoken::value(const Score& score, std::optional<double> written)
{
    const TranscribedNote* note = currentNote(score, written);
    if (note == nullptr)
        return localized("a11y.score.start");
    // As the editor speaks a note: its written value as a quarter-note draft reads it, its
    // measure, its string and fret.
    const ScoreDraft draft(score, NotatedDuration(RhythmicValue::quarter));
    return SpokenTexts::describeNote(*note, draft.figureOfNote(note->id()), measureOf(score, note->onset()));
}

std::optional<double> ReaderSpoken::stepTarget(const Score& score, std::optional<double> written, int step)
{
    const auto notes = orderedNotes(score);
    if (notes.empty())
        return std::nullopt;
    const TranscribedNote* current = currentNote(score, written);
    const auto found = std::find(notes.begin(), notes.end(), current);
    const auto count = static_cast<std::int64_t>(notes.size());
    if (current == nullptr || found == notes.end())
        return notes.front()->onset();
    std::int64_t index =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(found - notes.begin()) + step, 0, count - 1);
    // The playhead names the last note of a chord: stepping back onto another note of it
    // would land on the same onset and name the same note again, so the step goes on to
    // the note before the chord.
    while (step < 0 && index > 0
           && notes[static_cast<std::size_t>(index)]->onset() >= current->onset() - 1e-6)
        --index;
    return notes[static_cast<std::size_t>(index)]->onset();
}

double ReaderSpoken::snapToNotes(const Score& score, double t)
{
    // The editor's cursor rule on a quarter-note draft, so that a click puts the playhead
    // where the editor's cursor would go.
    ScoreDraft draft(score, NotatedDuration(RhythmicValue::quarter));
    return draft.placeCursor(t);
}

} // namespace qv
