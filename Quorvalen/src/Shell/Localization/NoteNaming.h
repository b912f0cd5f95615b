#pragma once

#include "Shell/Localization/Localizer.h"

#include <MusicTheory/Chord.h>
#include <MusicTheory/NotationSystem.h>
#include <MusicTheory/Note.h>
#include <QuorvalenModels/Theory/Tuning.h>

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The one way the screens name notes, keys and chords: in the notation system of the app's
// language ("notation.system" of its table: Latin syllables in French, letters in English),
// with the capitals and the music signs (♭, ♯) of that system. [main thread]
namespace NoteNaming {

NotationSystem system(const Localizer& localizer = Localizer::shared());
// "F♯", "Fa♯".
std::string noteName(const Note& note, const Localizer& localizer = Localizer::shared());
// The plain spelling of a pitch class, with flats or sharps on the black keys.
std::string pitchClassName(int pitchClass, bool flats, const Localizer& localizer = Localizer::shared());
// A MIDI note with its octave, black keys sharp as the score names them: "C♯2", "Do♯2".
std::string pitchName(int midiNote, const Localizer& localizer = Localizer::shared());
// "B♭7", "Si♭ 7": a chord the theory spelt, written in the system.
std::string chordName(const Chord& chord, const Localizer& localizer = Localizer::shared());
// A chord as a chart stores it ("Bb7", "F#m7/C#") written in the system: "B♭7", "Si♭ 7"; a
// text that is no chord (N.C.) comes back as it is.
std::string chordSymbol(std::string_view stored, const Localizer& localizer = Localizer::shared());
// A tuning's string names (letters, "Gb" or "G♭" for a flat) in the system: "Sol Re La Mi".
std::vector<std::string> stringNames(const std::vector<std::string>& letters,
                                     const Localizer& localizer = Localizer::shared());
// The tuning's shown string names (highest string first) in the system.
std::vector<std::string> tuningStringNames(const Tuning& tuning,
                                           const Localizer& localizer = Localizer::shared());
// The strings from the lowest up as one word: letters run together ("EADG"), syllables stand
// apart ("Mi La Re Sol").
std::string stringRow(const Tuning& tuning, const Localizer& localizer = Localizer::shared());

} // namespace NoteNaming

} // namespace qv
