#pragma once

#include "MusicTheory/LibraryScaleSpelling.h"

#include <array>
#include <string>
#include <vector>

namespace qv {

// The seventh chord on one degree of a seven-note scale.
struct ArpeggioChord {
    int degree = 0; ///< 0 for degree I
    int rootPC = 0;
    std::array<int, 3> intervals{}; ///< third, fifth, seventh above the root
    std::string name;               ///< "Dm7", "Bm7♭5"
    std::string roman;              ///< "ii", "viiø"
    bool operator==(const ArpeggioChord&) const = default;

    // "R", "3"/"♭3", "5"/"♭5"/"♯5", "7"/"♭7"/"°7".
    std::array<std::string, 4> roleLabels() const;
};

// One chord tone at one place: strings counted from the lowest (0).
struct ArpeggioNote {
    int string = 0;
    int fret = 0;
    int midi = 0;
    int role = 0; ///< 0 root, 1 third, 2 fifth, 3 seventh
    bool operator==(const ArpeggioNote&) const = default;
};

// A fret window of the arpeggio around one root, with every chord tone in it
// sorted by pitch, then string.
struct ArpeggioPosition {
    int firstFret = 0;
    int lastFret = 0;
    int anchorString = 0;
    std::vector<ArpeggioNote> notes;
    bool operator==(const ArpeggioPosition&) const = default;
};

// The arpeggios of a scale's degrees and where they lie on the neck. [any thread]
namespace Arpeggios {

constexpr int highestFret = 20;

ArpeggioChord makeChord(int degree, const std::vector<int>& pitchClasses, const SpellingMap& spelling);
// The seven chords, or none when the scale has not exactly seven notes.
std::vector<ArpeggioChord> chords(const std::vector<int>& pitchClasses, const SpellingMap& spelling);
// Every chord tone on frets 0 to 20 of every string, by string then fret.
std::vector<ArpeggioNote> arpeggioNotes(const ArpeggioChord& chord, const std::vector<int>& openLowestFirst);
// The windows around the roots up to fret 15 (not on the highest string), one
// per start at least two frets after the previous one.
std::vector<ArpeggioPosition> positions(const ArpeggioChord& chord, const std::vector<int>& openLowestFirst);
// The open strings' names, lowest first, with sharp letters in every language, as the
// chord names beside them ("E", "A#").
std::vector<std::string> stringNames(const std::vector<int>& openLowestFirst);
// The notes a position plays: each pitch once (from the lower string), up and
// back down with the top note once.
std::vector<ArpeggioNote> playedSequence(const ArpeggioPosition& position);

} // namespace Arpeggios

} // namespace qv
