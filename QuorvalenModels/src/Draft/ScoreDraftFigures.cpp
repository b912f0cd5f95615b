/*
 * Changes written lengths and tuplets of existing notes and reads them back as figures. A stored
 * duration is in seconds and already includes the tuplet ratio, so dividing by the ratio gives the
 * written length and multiplying gives the sounding one. Both applyFigure and setTuplet make their
 * checks before recording history, then walk the notes in list order and carry the difference in
 * length on to the notes behind. That walk expects the list in onset order.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace qv {

namespace {

// In seconds; the lower limit applyFigure puts on a stored duration.
constexpr double shortestStoredNote = 0.02;

double ratioOf(const TranscribedNote& note)
{
    return note.tuplet() ? note.tuplet()->ratio() : 1.0;
}

} // namespace

void ScoreDraft::applyFigure(const NotatedDuration& newFigure, const std::set<Uuid>& ids)
{
    const double q = score.tempo.secondsPerQuarter();
    if (ids.empty() || !(q > 0) || score.notes.empty()) {
        return;
    }
    const double plain =
        lengthInQuarters(newFigure.value()) * NotatedDuration::dotFactor(newFigure.dots()) * q;
    // Each note keeps its own tuplet and the one in `newFigure` is not used: a plain length of 0.3
    // s becomes 0.2 s for a note whose ratio is 2/3.
    const auto target = [&](const TranscribedNote& note) { return plain * ratioOf(note); };
    const bool changes =
        std::any_of(score.notes.begin(), score.notes.end(), [&](const TranscribedNote& note) {
            return ids.contains(note.id()) && std::fabs(note.duration() - target(note)) > 1e-9;
        });
    if (!changes) {
        return;
    }
    recordHistory();
    double first = std::numeric_limits<double>::infinity();
    double shift = 0;
    for (TranscribedNote& note : score.notes) {
        const double onset = std::max(0.0, note.onset() + shift);
        if (!ids.contains(note.id())) {
            note = note.updating({.onset = onset});
            continue;
        }
        // The onset before shifting, because the cursor it is compared with below is still on the
        // old timing too.
        first = std::min(first, note.onset());
        // The line ripples by the written length, not by the stored floor, so that the notes
        // after a very short figure stay on their beats.
        const double written = target(note);
        // Sums up over the line: when quarters of 0.5 s at 0 s and 0.5 s become eighths, the
        // second moves to 0.25 s and a third note moves from 1.0 s to 0.5 s.
        shift += written - note.duration();
        note = note.updating({.onset = onset, .duration = std::max(written, shortestStoredNote)});
    }
    if (cursor >= first - 1e-9) {
        cursor = std::max(0.0, cursor + shift);
    }
    stamp();
}

void ScoreDraft::applyFigureToNote(const NotatedDuration& newFigure, const Uuid& id)
{
    applyFigure(newFigure, {id});
}

// Lengths are in quarters without tuplet ratio. Their sum, counted in the common unit, must equal
// `count`: three eighths counted in eighths make 1.5 / 0.5 = 3 and fit a count of 3, while two
// make 2 and are refused. The refusal carries the unit and the amount found.
std::optional<ScoreDraft::TupletRefusal> ScoreDraft::tupletLengthRefusal(const std::vector<double>& lengths,
                                                                         std::int64_t count)
{
    const RhythmicValue unit = NotatedDuration::commonUnit(lengths).value_or(RhythmicValue::eighth);
    const double found = std::accumulate(lengths.begin(), lengths.end(), 0.0) / lengthInQuarters(unit);
    if (std::fabs(found - static_cast<double>(count)) < 1e-6) {
        return std::nullopt;
    }
    return TupletRefusal{TupletRefusal::Kind::wrongDuration, count, unit, found};
}

std::optional<ScoreDraft::TupletRefusal> ScoreDraft::setTuplet(const std::optional<Tuplet>& tuplet,
                                                               const std::set<Uuid>& ids)
{
    const TupletRefusal empty{TupletRefusal::Kind::empty};
    if (ids.empty()) {
        return empty;
    }
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        if (ids.contains(score.notes[i].id())) {
            indices.push_back(i);
        }
    }
    // Fewer indices than ids means that some id names no note in the score.
    if (indices.empty() || indices.size() < ids.size()) {
        return empty;
    }
    const std::size_t first = indices.front();
    const std::size_t last = indices.back();
    // Indices 2, 3 and 5 span four places but are only three notes, so the selection has a hole.
    if (last - first + 1 != indices.size()) {
        return TupletRefusal{TupletRefusal::Kind::notConsecutive};
    }
    const double q = score.tempo.secondsPerQuarter();
    double newRatio = 1;
    if (tuplet) {
        std::vector<double> lengths;
        for (std::size_t i = first; i <= last; ++i) {
            // An existing tuplet is divided out first, so notes already under one bracket can be
            // checked for another.
            lengths.push_back(score.notes[i].duration() / ratioOf(score.notes[i]) / q);
        }
        if (auto refusal = tupletLengthRefusal(lengths, tuplet->count())) {
            return refusal;
        }
        // Without a tuplet the ratio stays 1 and no length check is made: removing a bracket gives
        // the notes back their written length.
        newRatio = tuplet->ratio();
    }
    recordHistory();
    double time = score.notes[first].onset();
    double change = 0;
    for (std::size_t i = first; i <= last; ++i) {
        TranscribedNote& note = score.notes[i];
        const double length = note.duration() / ratioOf(note) * newRatio;
        // Positive when the group gets shorter: three notes of 0.3 s at a ratio of 2/3 become 0.2
        // s each, and the notes behind move 0.3 s earlier.
        change += note.duration() - length;
        note = note.updating({.onset = time, .duration = length, .tuplet = tuplet});
        time += length;
    }
    if (std::fabs(change) > 1e-12) {
        for (std::size_t i = last + 1; i < score.notes.size(); ++i) {
            score.notes[i] =
                score.notes[i].updating({.onset = std::max(0.0, score.notes[i].onset() - change)});
        }
        cursor = std::max(0.0, cursor - change);
    }
    stamp();
    return std::nullopt;
}

std::optional<Tuplet> ScoreDraft::sharedTuplet(const std::set<Uuid>& ids) const
{
    // The outer optional tells whether a selected note has been seen, the inner one whether that
    // note has a tuplet.
    std::optional<std::optional<Tuplet>> shared;
    for (const TranscribedNote& note : score.notes) {
        if (!ids.contains(note.id())) {
            continue;
        }
        if (!shared) {
            shared = note.tuplet();
        } else if (*shared != note.tuplet()) {
            return std::nullopt;
        }
    }
    // No result can mean no matching note, notes without a tuplet or, above, notes that disagree.
    return shared.value_or(std::nullopt);
}

std::optional<NotatedDuration> ScoreDraft::figureOfNote(const Uuid& id) const
{
    const auto note = std::find_if(score.notes.begin(), score.notes.end(),
                                   [&](const TranscribedNote& n) { return n.id() == id; });
    if (note == score.notes.end()) {
        return std::nullopt;
    }
    return NotatedDuration::nearestWithTuplet(note->duration() / score.tempo.secondsPerQuarter(),
                                              note->tuplet());
}

} // namespace qv
