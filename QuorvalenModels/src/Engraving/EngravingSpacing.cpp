/*
 * Maps time to horizontal position so that long gaps take less than proportional room. First
 * extraRoom finds what accidentals and grace notes need at each onset, then build turns the onsets
 * and that room into two parallel lists, times and spaced, and spacedPosition interpolates between
 * them. The lists must stay equally long and times ascending, since the lookup halves its way
 * through them.
 */
#include "QuorvalenModels/Engraving/EngravingSpacing.h"

#include "QuorvalenModels/Engraving/StaffMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qv {

namespace {

// Whole microseconds make nearly equal times compare equal, and negative ones become 0.
std::int64_t microsecondKey(double t)
{
    return static_cast<std::int64_t>(std::round(std::max(t, 0.0) * 1'000'000));
}

} // namespace

double EngravingSpacing::spacedPosition(double t) const
{
    const std::size_t n = std::min(times.size(), spaced.size());
    // Too few points to interpolate, so time serves as position. This also covers the single-point
    // result of build.
    if (n < 2) {
        return t;
    }
    if (t <= times[0]) {
        return spaced[0] + (t - times[0]);
    }
    // Past the last point the slope of the final segment goes on; before the first one the slope
    // is 1.
    if (t >= times[n - 1]) {
        const double segment = std::max(1e-9, times[n - 1] - times[n - 2]);
        return spaced[n - 1] + (t - times[n - 1]) * (spaced[n - 1] - spaced[n - 2]) / segment;
    }
    // The loop keeps times[lo] <= t < times[hi] and ends when the two are neighbours.
    std::size_t lo = 0;
    std::size_t hi = n - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (t >= times[mid]) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return spaced[lo] + (t - times[lo]) / std::max(1e-12, times[hi] - times[lo]) * (spaced[hi] - spaced[lo]);
}

EngravingSpacing EngravingSpacing::build(const std::vector<double>& events,
                                         const std::map<double, double>& extraRoom, double end,
                                         double secondsPerQuarter)
{
    std::vector<std::int64_t> keys;
    keys.reserve(events.size() + 2);
    // Times outside 0 to end are dropped, apart from a tolerance for rounding.
    const auto keep = [&](double t) {
        if (t >= -1e-9 && t <= end + 1e-9) {
            keys.push_back(microsecondKey(t));
        }
    };
    keep(0);
    keep(end);
    for (double t : events) {
        keep(t);
    }
    // Sorting comes first because unique removes adjacent duplicates only. Notes of a chord thus
    // become one point.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    // The extra room by key, in key order as the onsets come: read in step with the keys.
    std::vector<std::pair<std::int64_t, double>> room;
    room.reserve(extraRoom.size());
    for (const auto& [onset, extra] : extraRoom) {
        const std::int64_t key = microsecondKey(onset);
        // Onsets that round to the same microsecond share one entry, their room added up.
        if (!room.empty() && room.back().first == key) {
            room.back().second += extra;
        } else {
            room.emplace_back(key, extra);
        }
    }

    EngravingSpacing spacing;
    // Happens when end and every kept event round to 0.
    if (keys.size() < 2) {
        spacing.times = {0};
        spacing.spaced = {0};
        return spacing;
    }
    spacing.times.reserve(keys.size());
    spacing.spaced.reserve(keys.size());
    for (std::int64_t key : keys) {
        spacing.times.push_back(static_cast<double>(key) / 1'000'000);
    }
    spacing.spaced.push_back(0);
    auto extra = room.begin();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const double gap = spacing.times[i + 1] - spacing.times[i];
        double step = 0;
        if (gap > 0) {
            // The square root compresses long gaps: at 0.5 seconds per quarter, a gap of 0.5 stays
            // 0.5 while one of 2 takes 1. Without a valid tempo the gap is used as it is.
            step = secondsPerQuarter > 0 ? std::sqrt(gap * secondsPerQuarter) : gap;
        }
        // Both lists ascend, so extra never moves back. Room whose onset is not among the keys is
        // skipped.
        while (extra != room.end() && extra->first < keys[i + 1]) {
            ++extra;
        }
        // The room goes before the onset it belongs to. Room at the first key is not added, as no
        // step leads up to it.
        const bool roomHere = extra != room.end() && extra->first == keys[i + 1];
        spacing.spaced.push_back(spacing.spaced.back() + step + (roomHere ? extra->second : 0));
    }
    return spacing;
}

// Follows the accidentals through each bar as a reader would, so the notes of one bar must stand
// together in the list. Onsets that need no room get no entry.
std::map<double, double> EngravingSpacing::extraRoom(const std::vector<TranscribedNote>& notes,
                                                     const std::vector<double>& bars, const KeySignature& key,
                                                     const std::unordered_map<Uuid, SpelledPitch>& spellings,
                                                     const StaffMetrics& metrics)
{
    const double accidentalRoom = 1.25 * metrics.lineSpacing;
    const double slideRoom = metrics.lineSpacing + accidentalRoom;
    const double graceRoom = 1.9 * metrics.noteheadWidth;
    std::map<double, double> result;
    // The alterations in force in the current bar, by staff step: a bar holds a few.
    std::vector<std::pair<std::int64_t, std::int64_t>> inForce;
    std::ptrdiff_t barCount = -1;
    // Bars come in time order: the bars a note follows are found by halving, not by
    // counting them for every note of a long score.
    const bool ordered = std::is_sorted(bars.begin(), bars.end());
    for (const TranscribedNote& note : notes) {
        if (note.isRest()) {
            continue;
        }
        // The tolerance puts a note that starts on a bar line into the bar that begins there.
        const double onset = note.onset() + 1e-9;
        const auto count =
            ordered ? std::upper_bound(bars.begin(), bars.end(), onset) - bars.begin()
                    : std::count_if(bars.begin(), bars.end(), [&](double b) { return b <= onset; });
        // Accidentals hold until the next bar line, so a new bar falls back to the key signature.
        if (count != barCount) {
            inForce.clear();
            barCount = count;
        }
        const std::int64_t written = note.midiNote() + 12;
        const auto entry = spellings.find(note.id());
        // Passage spellings win; a note without one is spelled from the key alone.
        const SpelledPitch spelled =
            entry != spellings.end() ? entry->second : PitchSpelling::spell(written, key.fifths());
        double total = 0;
        // A muted note takes no accidental room and leaves the alterations in force as they were.
        if (!note.isMuted()) {
            const std::int64_t step = spelled.diatonicStep(written);
            const auto current = std::find_if(inForce.begin(), inForce.end(),
                                              [step](const auto& entry) { return entry.first == step; });
            const std::int64_t expected =
                current != inForce.end() ? current->second : key.alteration(static_cast<int>(spelled.letter));
            // In C major a first F sharp differs from the expected 0 and gets room. It is then
            // stored as 1, so a second one on the same step in that bar gets none, but an F
            // natural after it does.
            if (spelled.alteration != expected) {
                total += isSlide(note.link()) ? slideRoom : accidentalRoom;
            }
            if (current != inForce.end()) {
                current->second = spelled.alteration;
            } else {
                inForce.emplace_back(step, spelled.alteration);
            }
        }
        if (note.grace()) {
            total += graceRoom;
            // The grace note is judged by the key alone and does not change what is in force.
            if (PitchSpelling::spell(note.grace()->midiNote() + 12, key.fifths()).accidentalToDraw) {
                total += accidentalRoom;
            }
        }
        if (total > 0) {
            // Notes of a chord with the same onset add their room together.
            result[note.onset()] += total / 100;
        }
    }
    return result;
}

// Without a spacing, position equals time.
double spacedTime(const EngravingSpacing* spacing, double t)
{
    return spacing ? spacing->spacedPosition(t) : t;
}

} // namespace qv
