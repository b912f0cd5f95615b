#pragma once

#include "BackingScreen/BackingNeckModel.h"

#include "QuorvalenModels/Theory/Tuning.h"

#include <optional>
#include <vector>

namespace qv {

struct BackingRender;

// The bass line's notes on the playing neck: where each note is fingered, and which rings
// the neck draws now. [main thread]
namespace BassNoteMarks {

// One place per MIDI note, none when no string reaches it within `highestFret`. The open
// strings rise from the lowest one, whose open note is the first at or above MIDI 23; the
// first note takes the string whose fret is nearest the fourth, each later one the string
// closest to the note before (open strings cost little, frets above the twelfth more).
std::vector<std::optional<BassPosition>> fingerings(const std::vector<int>& midi, const Tuning& tuning,
                                                    int highestFret);

// What the session plays at one moment.
struct Moment {
    // The played bar shown.
    std::int64_t played = 0;
    bool countingIn = false;
    // Seconds into the loop heard now; none while stopped.
    std::optional<double> loopPosition{};
};

// The rings for the render's bass line: the first note as the next one during the count-in;
// the note sounding and the one after it while playing; else every place the shown bar's
// notes use. None when the render has no bass notes or does not hold the bar.
std::vector<BassMark> marks(const BackingRender& render, const Tuning& tuning, const Moment& moment);

} // namespace BassNoteMarks

} // namespace qv
