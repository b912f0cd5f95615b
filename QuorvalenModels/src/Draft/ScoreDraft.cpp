/*
 * Holds the editable state of a score: notes, cursor in seconds, entry figure, and undo and redo
 * stacks. An edit first calls recordHistory, which copies score and cursor and empties the redo
 * stack, then changes the score, then calls stamp. Undo and redo swap whole snapshots between the
 * two stacks. Cursor moves alone are neither recorded nor stamped.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace qv {

ScoreDraft::ScoreDraft(Score score, NotatedDuration figure) : score(std::move(score)), figure(figure)
{
    // Filling gaps afterwards cannot move this end, because each added rest stops at the onset of
    // a note that was already there.
    cursor = endOfScore();
    // The parameter `score` has been moved from by now, so the member must be reached through
    // `this`.
    if (this->score.origin == ScoreContent::Origin::written) {
        fillGapsWithRests();
    }
}

double ScoreDraft::endOfScore() const
{
    double end = 0;
    for (const TranscribedNote& note : score.notes) {
        end = std::max(end, note.endTime());
    }
    return end;
}

void ScoreDraft::fillGapsWithRests()
{
    if (score.notes.empty()) {
        return;
    }
    std::vector<TranscribedNote> sorted = score.notes;
    qv::sortNotesByOnset(sorted);
    // Two percent of a quarter: at 0.5 seconds per quarter, gaps up to 0.01 s are left alone.
    const double threshold = 0.02 * score.tempo.secondsPerQuarter();
    std::vector<TranscribedNote> filled;
    filled.reserve(sorted.size());
    double runningEnd = 0;
    bool added = false;
    for (TranscribedNote& note : sorted) {
        if (note.onset() - runningEnd > threshold) {
            filled.push_back(TranscribedNote::rest(runningEnd, note.onset() - runningEnd));
            added = true;
        }
        // The maximum keeps a short note inside a longer one from pulling the end back and
        // producing a false gap.
        runningEnd = std::max(runningEnd, note.endTime());
        filled.push_back(std::move(note));
    }
    if (added) {
        score.notes = std::move(filled);
    }
}

double ScoreDraft::figureDuration() const
{
    const double ratio = figure.tuplet() ? figure.tuplet()->ratio() : 1.0;
    return score.tempo.secondsPerQuarter() * ratio * NotatedDuration::dotFactor(figure.dots())
           * lengthInQuarters(figure.value());
}

double ScoreDraft::cursorInBeats() const
{
    const double beat = score.tempo.secondsPerQuarter();
    return beat > 0 ? cursor / beat : 0;
}

double ScoreDraft::cursorInUnits() const
{
    const double unit = score.tempo.secondsPerQuarter() * lengthInQuarters(score.tempo.signature().unit());
    return unit > 0 ? cursor / unit : 0;
}

std::pair<std::int64_t, double> ScoreDraft::positionAt(double time) const
{
    // The measure lookup's bar line tolerance: a cursor a rounding error short of a bar
    // line (after a triplet, say) stands on the next measure's first beat.
    const MeasureMap map = score.measureMap();
    const std::int64_t measure = map.measureAtTime(time);
    const double unit = score.tempo.secondsPerQuarter() * lengthInQuarters(map.signatureAt(measure).unit());
    if (!(unit > 0)) {
        return {measure, 1.0};
    }
    // Beats count from 1: with a unit of 0.5 s, a time 1.25 s into the measure gives 3.5. The
    // maximum covers a time just short of the bar line.
    return {measure, std::max(1.0, (time - map.timeOfMeasure(measure)) / unit + 1)};
}

void ScoreDraft::pushHistory(Snapshot snapshot)
{
    if (history.size() >= historyLimit) {
        history.erase(history.begin());
    }
    history.push_back(std::move(snapshot));
}

void ScoreDraft::recordHistory()
{
    pushHistory({score, cursor});
    future.clear();
}

void ScoreDraft::stamp()
{
    score.modified = std::chrono::system_clock::now();
    ++revision;
}

void ScoreDraft::undo()
{
    if (history.empty()) {
        return;
    }
    Snapshot restored = std::move(history.back());
    history.pop_back();
    // The current state goes to the other stack before it is overwritten, so redo can return to
    // it.
    future.push_back({std::move(score), cursor});
    score = std::move(restored.score);
    cursor = restored.cursor;
    // The restored score brings back its old modification time, but the revision still rises, so
    // it never returns to an earlier number.
    ++revision;
}

void ScoreDraft::redo()
{
    if (future.empty()) {
        return;
    }
    Snapshot restored = std::move(future.back());
    future.pop_back();
    // Not recordHistory, which would clear the remaining redo states.
    pushHistory({std::move(score), cursor});
    score = std::move(restored.score);
    cursor = restored.cursor;
    ++revision;
}

double ScoreDraft::placeCursor(double time)
{
    cursor = cursorFor(time);
    return cursor;
}

double ScoreDraft::cursorFor(double time) const
{
    const double t = std::max(time, 0.0);
    const auto inside =
        std::find_if(score.notes.begin(), score.notes.end(), [t](const TranscribedNote& note) {
            // The end is exclusive, so a time on the boundary of two notes selects the later one.
            return note.onset() - 1e-6 <= t && t < note.endTime() - 1e-6;
        });
    if (inside != score.notes.end()) {
        return inside->onset();
    }
    const double end = endOfScore();
    const double step = figureDuration();
    // Before the end, a time in a gap rounds down to a multiple of the figure: 0.7 s with a step
    // of 0.25 s gives 0.5 s.
    return end > t && step > 0 ? std::floor(t / step) * step : end;
}

void ScoreDraft::moveCursor(std::int64_t steps)
{
    cursor = std::max(0.0, cursor + static_cast<double>(steps) * figureDuration());
}

void ScoreDraft::moveCursorToEnd()
{
    cursor = endOfScore();
}

void ScoreDraft::sortNotesByOnset()
{
    qv::sortNotesByOnset(score.notes);
}

} // namespace qv
