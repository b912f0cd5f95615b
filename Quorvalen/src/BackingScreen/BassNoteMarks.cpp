/*
 * Picks the rings to draw for a bass line at one moment. marks() fingers the whole line on each
 * call, since a place depends on the notes before it, and then looks places up by note index. The
 * count-in is tried first, then the sounding note; the shown bar's places serve when neither gives
 * an answer.
 */
#include "BackingScreen/BassNoteMarks.h"

#include "QuorvalenBacking/Session/BackingRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qv::BassNoteMarks {

namespace {

constexpr int neckFrets = 20;

// The open notes of the strings, in the tuning's order (highest string first).
std::vector<int> openNotes(const Tuning& tuning)
{
    std::vector<int> open(tuning.strings.size());
    // Starting from 22 makes 23 the lowest possible open note: pitch class 11 gives 23 and 4 gives
    // 28. Two neighbouring strings of the same pitch class come out an octave apart, because the
    // search starts one above the string below.
    int below = 22;
    for (std::size_t i = tuning.strings.size(); i-- > 0;) {
        int note = below + 1;
        while (((note % 12) + 12) % 12 != tuning.strings[i])
            ++note;
        open[i] = note;
        below = note;
    }
    return open;
}

} // namespace

std::vector<std::optional<BassPosition>> fingerings(const std::vector<int>& midi, const Tuning& tuning,
                                                    int highestFret)
{
    const auto open = openNotes(tuning);
    std::vector<std::optional<BassPosition>> result;
    std::optional<BassPosition> previous;
    for (const int note : midi) {
        std::optional<BassPosition> best;
        double bestCost = std::numeric_limits<double>::infinity();
        for (std::size_t s = 0; s < open.size(); ++s) {
            const int fret = note - open[s];
            if (fret < 0 || fret > highestFret)
                continue;
            // The distance from fret 4 counts for the first note alone; with a previous note the
            // value is replaced. After string 3 at fret 5, open string 1 costs 0.6 * 2 + 5 * 0.3 =
            // 2.7.
            double cost = std::abs(fret - 4);
            if (previous) {
                cost = 0.6 * std::abs(static_cast<int>(s) - previous->string)
                     + std::abs(fret - previous->fret) * (fret == 0 ? 0.3 : 1.0) + (fret > 12 ? 2.0 : 0.0);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = BassPosition{static_cast<int>(s), fret};
            }
        }
        // Later notes are measured from the last note that had a place.
        if (best)
            previous = best;
        result.push_back(best);
    }
    return result;
}

std::vector<BassMark> marks(const BackingRender& render, const Tuning& tuning, const Moment& moment)
{
    const auto& notes = render.bassNotes;
    if (notes.empty() || moment.played < 0 || moment.played >= static_cast<std::int64_t>(render.barStarts.size()))
        return {};
    std::vector<int> midi;
    for (const auto& note : notes)
        midi.push_back(static_cast<int>(note.midi));
    const auto places = fingerings(midi, tuning, neckFrets);

    // When the first note has no place, the count-in falls through to the bar's rings, since the
    // next test excludes it.
    if (moment.countingIn && places.front())
        return {{*places.front(), BassMark::Kind::next}};
    if (!moment.countingIn && moment.loopPosition) {
        std::optional<std::size_t> current;
        // The highest index that has started wins. The slack lets a note at 2.000 s count as
        // sounding from a position of 1.996 s.
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (notes[i].start <= *moment.loopPosition + 0.005)
                current = i;
        if (current) {
            std::vector<BassMark> result;
            const auto& now = places[*current];
            if (now)
                result.push_back({*now, BassMark::Kind::now});
            // The modulo lets the loop's first note follow its last. A next note at the same place
            // adds no second ring, so a line of one note shows only the current one.
            const auto& next = places[(*current + 1) % notes.size()];
            if (next && next != now)
                result.push_back({*next, BassMark::Kind::next});
            return result;
        }
    }
    std::vector<BassMark> result;
    // Also reached while playing, as long as no note has started yet.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].played != moment.played || !places[i])
            continue;
        const bool seen = std::any_of(result.begin(), result.end(),
                                      [&](const BassMark& mark) { return mark.position == *places[i]; });
        if (!seen)
            result.push_back({*places[i], BassMark::Kind::bar});
    }
    return result;
}

} // namespace qv::BassNoteMarks
