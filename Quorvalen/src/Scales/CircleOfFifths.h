#pragma once

#include "MusicTheory/Note.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// A key of the circle of fifths: its place (0 at the top, clockwise by fifths, so
// the major key at place p has the tonic p × 7 mod 12) and whether it is the
// relative minor of that place (the inner ring).
struct CircleKey {
    int position = 0;
    bool minor = false;
    bool operator==(const CircleKey&) const = default;
};

// The spelling, signature and chords of the circle's keys, from the library's
// major and natural minor scales. [any thread]
namespace CircleOfFifths {

// The key of a scale on a root: minor when it has a minor third and no major
// third (keyed by its relative major's place), else the major key of the root.
CircleKey keyFromScale(int root, const std::vector<int>& intervals);
// The key's tonic pitch class.
int tonic(const CircleKey& key);
// The seven spelled notes of the key, tonic first: the spelling with fewer
// accidentals, flats on a tie. Empty when the library lacks the key's scale.
std::vector<Note> keyNotes(const CircleKey& key);
// The circle names its keys, notes and chords with letters in every language, as chord
// charts do: "B♭", never "Si♭".
std::string noteText(const Note& note);
// "G♭", "E♭m"; the place-6 cells show both spellings on two lines.
std::string keyName(const CircleKey& key);
std::string cellLabel(const CircleKey& key);
// The altered notes in the order of sharps, or of flats for a flat key.
std::vector<Note> signatureNotes(const CircleKey& key);
// "3♭"; none for a key without accidentals.
std::optional<std::string> signatureCount(const CircleKey& key);
// The numeral of a cell next to (or at) the current key's place; none elsewhere.
std::optional<std::string> cellNumeral(const CircleKey& cell, const CircleKey& current);
// The key's seven chords: (numeral, name) pairs such as ("ii°", "B°").
std::vector<std::pair<std::string, std::string>> keyChords(const CircleKey& key);
// The note a pick plays: the tonic between E1 (28) and D♯2 (39).
int tonicMidi(const CircleKey& key);

} // namespace CircleOfFifths

} // namespace qv
