#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

namespace qv::bench {

/// Note `index` (0 to 5) of measure `measure` of the benchmarks' bass line: four eighths
/// then two quarters of 4/4 at 120 per minute (2-second measures), walking an eight-note
/// pattern with one chromatic step, like a transcribed line.
inline TranscribedNote::Fields bassLineNote(int measure, int index)
{
    static constexpr int pattern[] = {28, 31, 33, 35, 36, 38, 40, 42};
    TranscribedNote::Fields f;
    f.id = Uuid::random();
    f.midiNote = pattern[(measure + index) % 8] + (index == 3 ? 1 : 0);
    f.onset = measure * 2.0 + (index < 4 ? index * 0.25 : 1 + (index - 4) * 0.5);
    f.duration = index < 4 ? 0.25 : 0.5;
    f.velocity = 0.8f;
    return f;
}

} // namespace qv::bench
