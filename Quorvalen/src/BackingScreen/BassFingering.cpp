/*
 * Turns bass notes into string and fret choices in one pass from the first note to the last. The
 * tuning's pitch classes first become open notes; each note then goes to the cheapest string,
 * measured from the last note that could be placed. A choice once made is not revised for later
 * notes.
 */
#include "BackingScreen/BassFingering.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {

// Open strings from the lowest string's pitch class: B0 for a B, else the first note from
// C1 up; each higher string the first note above the one below with its pitch class.
std::vector<std::int64_t> openStringNotes(const Tuning& tuning)
{
    std::vector<std::int64_t> open(tuning.strings.size());
    std::int64_t below = 0;
    // Runs from the back, where the lowest string is, because each open note builds on the one
    // below. Above 28, pitch class 9 gives (9 - 29) % 12 = -8, which adding 12 turns into 4, so
    // the note is 29 + 4 = 33.
    for (auto index = static_cast<std::ptrdiff_t>(open.size()) - 1; index >= 0; --index) {
        const int pitchClass = ((tuning.strings[static_cast<std::size_t>(index)] % 12) + 12) % 12;
        std::int64_t note = 0;
        if (index + 1 == static_cast<std::ptrdiff_t>(open.size()))
            note = pitchClass == 11 ? 23 : 24 + pitchClass;
        else
            note = below + 1 + ((pitchClass - (below + 1)) % 12 + 12) % 12;
        open[static_cast<std::size_t>(index)] = note;
        below = note;
    }
    return open;
}

} // namespace

std::vector<std::optional<BassPosition>> bassFingerings(const std::vector<std::int64_t>& notes,
                                                        const Tuning& tuning, int maxFret)
{
    const std::vector<std::int64_t> open = openStringNotes(tuning);
    std::vector<std::optional<BassPosition>> positions;
    positions.reserve(notes.size());
    std::optional<BassPosition> previous;
    for (const std::int64_t note : notes) {
        std::optional<BassPosition> best;
        double bestCost = std::numeric_limits<double>::infinity();
        for (std::size_t string = 0; string < open.size(); ++string) {
            const std::int64_t fret = note - open[string];
            if (fret < 0 || fret > maxFret)
                continue;
            // With open notes 43, 38, 33 and 28, a first note 33 takes string 3 at fret 5 (cost
            // 1), not open string 2 (cost 4). A following 38 costs 0.6 on string 2 at fret 5 and
            // 2.7 on open string 1.
            double cost = 0;
            if (!previous)
                cost = std::abs(static_cast<double>(fret) - 4);
            else
                cost = 0.6 * std::abs(static_cast<double>(string) - previous->string)
                       + (fret == 0 ? 0.3 : 1.0) * std::abs(static_cast<double>(fret - previous->fret));
            if (fret >= 13)
                cost += 2;
            // On equal costs the lower index, the higher string, stays.
            if (cost < bestCost) {
                bestCost = cost;
                best = BassPosition{static_cast<int>(string), static_cast<int>(fret)};
            }
        }
        // A note out of reach still gets an empty entry, so positions stay parallel to the notes,
        // and the next note is measured from the last one placed.
        if (best)
            previous = best;
        positions.push_back(best);
    }
    return positions;
}

} // namespace qv
