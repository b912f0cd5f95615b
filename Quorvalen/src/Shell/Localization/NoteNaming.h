#pragma once

#include <MusicTheory/Note.h>
#include <QuorvalenModels/Theory/Tuning.h>

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The one way the screens name notes, chords and strings: in letters, whatever the app's
// language (a chart or a neck reads the same to every bassist), with the music signs (♭, ♯).
// Key names in words ("ré majeur") are the language's: `MusicTermNames::keyName`.
namespace NoteNaming {

// "F♯".
std::string noteName(const Note& note);
// The plain spelling of a pitch class, with flats or sharps on the black keys.
std::string pitchClassName(int pitchClass, bool flats);
// A MIDI note with its octave, black keys sharp as the score names them: "C♯2".
std::string pitchName(int midiNote);
// A chord as a chart or a score stores it, as it was written, with its accidentals as the
// music signs: "Bb7" shows "B♭7", "F#m7/C#" "F♯m7/C♯", "C-7" stays "C-7"; a text that is no
// chord (N.C.) comes back as it is.
std::string chordSymbol(std::string_view stored);
// A tuning's string names (letters, "Gb" or "G♭" for a flat) with the signs: "G D A E".
std::vector<std::string> stringNames(const std::vector<std::string>& letters);
// The tuning's shown string names (highest string first).
std::vector<std::string> tuningStringNames(const Tuning& tuning);
// The strings from the lowest up as one word: "EADG".
std::string stringRow(const Tuning& tuning);

} // namespace NoteNaming

} // namespace qv
