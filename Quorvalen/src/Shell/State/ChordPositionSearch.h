#pragma once

#include "Shell/State/ChordPosition.h"

#include <set>
#include <vector>

namespace qv {

// The playable positions of a chord on adjacent strings, sorted and numbered from
// 1: root position and inversions of the triad (or of the seventh chord when the
// set holds a seventh), on frets 0 to 20, no note above G3 (MIDI 55), fretted
// notes within 4 frets, neighbouring notes at least 2 semitones apart. Sorted by
// bass note, then stretch, then lowest fret. `openNotes` lists the open-string
// MIDI notes, highest string first; fewer than 3 strings give no position.
std::vector<ChordPosition> findChordPositions(const std::set<int>& pitchClasses, int rootPitchClass,
                                              const std::vector<int>& openNotes);

// The centre of a position on the neck: (lowest + highest fret) / 2, open strings
// counting as fret 0.
double positionCentre(const ChordPosition& position);

} // namespace qv
