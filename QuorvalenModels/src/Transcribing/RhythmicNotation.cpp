/*
 * Turns timed notes into written figures, then groups those figures under beams and tuplet
 * brackets. `notate` runs first and yields events in note order, adding rests for the gaps it
 * leaves; `beamGroups` and `tupletRuns` read such an event list independently of one another.
 * Onsets and durations share one time unit, and `quarter` is the length of a quarter note in it,
 * so dividing by it gives lengths in quarters.
 */
#include "QuorvalenModels/Transcribing/RhythmicNotation.h"

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <cmath>
#include <numeric>

namespace qv::RhythmicNotation {

namespace {

double onsetOf(const TranscribedNote& note, const std::unordered_map<Uuid, double>& overrides)
{
    const auto found = overrides.find(note.id());
    return found != overrides.end() ? found->second : note.onset();
}

// Appends one rest per tied piece of `length` quarters, starting at `time`.
void appendRests(std::vector<NotatedEvent>& events, const std::optional<Uuid>& id, double time, double length,
                 double quarter)
{
    for (const NotatedDuration& piece : NotatedDuration::decompose(length)) {
        events.emplace_back(id, time, piece, 0.0, true);
        time += piece.quarterLength() * quarter;
    }
}

// The note's own tuplet is used only with exact durations and a finite, positive length; otherwise
// the nearest figure is chosen without reference to it.
NotatedDuration figureFor(double length, const TranscribedNote& note, bool exactDurations)
{
    const auto& tuplet = note.tuplet();
    if (exactDurations && tuplet && tuplet->ratio() > 0 && std::isfinite(length) && length > 0) {
        return NotatedDuration::nearestWithTuplet(length, tuplet);
    }
    return NotatedDuration::nearest(length, exactDurations);
}

// Numbers the beat groups from the origin on, across repeated cycles. With groups 3, 3, 2 and a
// cycle of 8, w = 11.5 lies one cycle in with 3.5 left, which is group 1, so the index is 1 * 3 +
// 1 = 4. The last group takes whatever remains, so rounding cannot run past the end.
std::size_t beatGroupIndex(double w, const std::vector<int>& groups, double cycle)
{
    if (!std::isfinite(w)) {
        return 0;
    }
    const double cycles = std::floor(w / cycle);
    double r = w - cycles * cycle;
    std::size_t group = 0;
    while (group + 1 < groups.size() && r >= groups[group]) {
        r -= groups[group];
        ++group;
    }
    // Indices only need to differ between groups; a far-off time saturates rather than overflows.
    const double index = cycles * static_cast<double>(groups.size()) + static_cast<double>(group);
    return index > 0 && index < 1e15 ? static_cast<std::size_t>(index) : 0;
}

} // namespace

std::optional<std::vector<NotatedEvent>> notate(const std::vector<TranscribedNote>& notes,
                                                const std::unordered_map<Uuid, double>& onsetOverrides,
                                                RhythmGrid::Division grid, bool exactDurations,
                                                double quarter)
{
    if (!(quarter > 0) || notes.empty() || (grid == RhythmGrid::Division::triplet && !exactDurations)) {
        return std::nullopt;
    }
    const NotatedDuration gridFigure = NotatedDuration::nearest(1.0 / RhythmGrid::subdivisions(grid), false);
    const double minimumGap = 0.05 * quarter;
    std::vector<NotatedEvent> events;
    events.reserve(notes.size() * 2);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TranscribedNote& note = notes[i];
        const double t = onsetOf(note, onsetOverrides);
        if (note.isRest()) {
            appendRests(events, note.id(), t, note.duration() / quarter, quarter);
            continue;
        }
        const bool hasNext = i + 1 < notes.size();
        const double s = std::max(1e-6, note.duration());
        // Distance to the next onset, overrides included. The floor keeps it positive when two
        // notes share an onset or the next one starts earlier.
        const double u = hasNext ? std::max(1e-6, onsetOf(notes[i + 1], onsetOverrides) - t) : s;
        // Decides whether a rest follows the note. With quarter = 0.5 and the next onset 0.5 away,
        // exact mode writes one after a note shorter than 0.475; the other mode does so below
        // about 0.167 and otherwise stretches the note to the next onset.
        const double threshold = exactDurations ? u - minimumGap : u / 3;
        if (hasNext && threshold > s) {
            NotatedDuration figure = figureFor(s / quarter, note, exactDurations);
            if (!exactDurations && figure.quarterLength() < gridFigure.quarterLength()) {
                figure = gridFigure;
            }
            events.emplace_back(note.id(), t, figure, figure.relativeError(s / quarter), false);
            const double written = figure.quarterLength() * quarter;
            // The rest starts where the written figure ends, not where the played note did, so
            // that figure and rest together fill the time up to the next onset.
            appendRests(events, std::nullopt, t + written, (u - written) / quarter, quarter);
        } else {
            const double played = exactDurations ? s : u;
            const NotatedDuration figure = figureFor(played / quarter, note, exactDurations);
            events.emplace_back(note.id(), t, figure, figure.relativeError(played / quarter), false);
        }
    }
    return events;
}

std::vector<BeamGroup> beamGroups(const std::vector<NotatedEvent>& events, int beats, RhythmicValue unit,
                                  const std::optional<std::vector<int>>& grouping, double quarter,
                                  double origin)
{
    std::vector<BeamGroup> result;
    if (!(quarter > 0)) {
        return result;
    }
    const double unitLength = lengthInQuarters(unit);
    // The caller's grouping applies only to units shorter than a quarter; quarters and longer
    // units take the default.
    const std::vector<int> groups =
        unitLength >= 1 || !grouping ? TimeSignature::defaultGrouping(beats, unit) : *grouping;
    const double cycle = std::accumulate(groups.begin(), groups.end(), 0.0);
    if (!(quarter * unitLength > 0) || groups.empty() || cycle < 1) {
        return result;
    }
    BeamGroup open;
    std::size_t openIndex = 0;
    const auto close = [&] {
        if (open.noteIDs.size() >= 2) {
            result.push_back(std::move(open));
        }
        // The group has been moved from when it was long enough, so it must be reset before new
        // notes are added. A lone note is discarded here too.
        open = BeamGroup{};
    };
    for (const NotatedEvent& event : events) {
        // Beams per note are the flags its value would carry alone: dots and tuplets add none.
        const int beams = flagCount(event.duration.value());
        if (!event.noteID || event.isRest || beams == 0) {
            close();
            continue;
        }
        // Position in units from the origin. The small addition puts an onset that rounding left
        // just short of a boundary into the group it begins.
        const double w = (event.time - origin) / (quarter * unitLength) + 1e-6;
        const std::size_t index = beatGroupIndex(w, groups, cycle);
        if (!open.noteIDs.empty() && index != openIndex) {
            close();
        }
        open.noteIDs.push_back(*event.noteID);
        open.beams.push_back(beams);
        openIndex = index;
    }
    close();
    return result;
}

std::vector<TupletRun> tupletRunsImpl(const std::vector<TupletItem>& items, std::size_t minimumRun)
{
    std::vector<TupletRun> runs;
    std::optional<Tuplet> open;
    std::size_t first = 0;
    std::vector<double> lengths;
    const auto emitOpen = [&](std::size_t end) {
        if (open && end - first >= minimumRun) {
            runs.push_back({first, end, *open});
        }
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& tuplet = items[i].tuplet;
        if (!tuplet) {
            emitOpen(i);
            open.reset();
            lengths.clear();
            continue;
        }
        if (!open || *open != *tuplet) {
            emitOpen(i);
            open = tuplet;
            first = i;
            lengths.clear();
        }
        lengths.push_back(items[i].length);
        const auto unit = NotatedDuration::commonUnit(lengths);
        const double sum = std::accumulate(lengths.begin(), lengths.end(), 0.0);
        // Lengths are the written ones, without the tuplet ratio: three eighths of 0.5 add up to
        // 1.5, which is 3 units of 0.5 and completes a triplet. The reset then makes a fourth
        // equal note start a run of its own.
        if (unit && sum / lengthInQuarters(*unit) >= static_cast<double>(tuplet->count()) - 1e-6) {
            emitOpen(i + 1);
            open.reset();
            lengths.clear();
        }
    }
    emitOpen(items.size());
    return runs;
}

std::vector<TupletRun> tupletRuns(const std::vector<NotatedEvent>& events)
{
    std::vector<TupletItem> items;
    items.reserve(events.size());
    for (const NotatedEvent& event : events) {
        items.push_back({event.duration.tuplet(), lengthInQuarters(event.duration.value())
                                                      * NotatedDuration::dotFactor(event.duration.dots())});
    }
    // Runs are half-open index ranges into the events, rests included; a tuplet figure standing
    // alone gets none.
    return tupletRunsImpl(items, 2);
}

} // namespace qv::RhythmicNotation
