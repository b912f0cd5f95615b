/*
 * Spells notes, chords and strings in letters with music signs. Note names all pass through
 * `noteName`, while chord symbols keep their stored spelling and only have their accidentals
 * replaced.
 */
#include "Shell/Localization/NoteNaming.h"

#include <MusicTheory/Chord.h>
#include <MusicTheory/NotationCore.h>
#include <MusicTheory/NotationSystem.h>

namespace qv::NoteNaming {

std::string noteName(const Note& note)
{
    return displayText(note.withoutOctave(), NotationSystem::anglo);
}

std::string pitchClassName(int pitchClass, bool flats)
{
    return noteName(Note::makeFromPitchClass(pitchClass, flats));
}

std::string pitchName(int midiNote)
{
    // Integer division rounds toward zero, so negative notes are shifted to round down: 60 gives 5
    // - 1 = 4, and -1 gives -12 / 12 - 1 = -2, where plain division would give -1.
    const int octave = (midiNote >= 0 ? midiNote / 12 : (midiNote - 11) / 12) - 1;
    return pitchClassName(midiNote, false) + std::to_string(octave);
}

std::string chordSymbol(std::string_view stored)
{
    // Parsing only decides whether the text is a chord; its result isn't used to rebuild the
    // symbol.
    if (!Chord::parse(stored))
        return std::string(stored);
    // A chord's words (maj, sus, add, dim…) hold no "b": every "b" and "#" is an accidental.
    std::string shown;
    for (const char c : stored) {
        if (c == 'b')
            shown += "\u266D";
        else if (c == '#')
            shown += "\u266F";
        else
            shown += c;
    }
    return shown;
}

std::vector<std::string> stringNames(const std::vector<std::string>& letters)
{
    std::vector<std::string> names;
    names.reserve(letters.size());
    for (const std::string& letter : letters) {
        const auto chord = Chord::parse(letter);
        // A string's letter is read as a chord to get its root note; a name that doesn't parse is
        // kept as it is.
        names.push_back(chord ? noteName(chord->root) : letter);
    }
    return names;
}

std::vector<std::string> tuningStringNames(const Tuning& tuning)
{
    return stringNames(tuning.displayStringNames(false));
}

std::string stringRow(const Tuning& tuning)
{
    const std::vector<std::string> names = tuningStringNames(tuning);
    std::string row;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        row += *name;
    return row;
}

} // namespace qv::NoteNaming
