/*
 * Keeps bass notes inside the register, by octave shifts or by searching for the nearest match.
 */
#include "QuorvalenBacking/Bass/BassLine.h"

#include <cstdlib>

namespace qv::BassLine {

std::int64_t foldIntoRegister(std::int64_t note)
{
    if (note > highestNote) {
        const std::int64_t remainder = (note - 49) % 12;
        // The result lies between 37 and 48; a note of 62, for example, becomes 38.
        return (remainder < 0 ? remainder + 12 : remainder) + 37;
    }
    while (note < lowestNote) {
        note += 12;
    }
    return note;
}

std::int64_t nearestNote(std::int64_t pitchClass, std::int64_t near)
{
    if (pitchClass < 0 || pitchClass > 11) {
        return pitchClass + lowestNote;
    }
    std::int64_t best = -1;
    for (std::int64_t note = lowestNote; note <= highestNote; ++note) {
        // The strict comparison keeps the lower note on a tie.
        if (note % 12 == pitchClass && (best < 0 || std::llabs(note - near) < std::llabs(best - near))) {
            best = note;
        }
    }
    return best;
}

} // namespace qv::BassLine
