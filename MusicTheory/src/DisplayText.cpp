/*
 * Turns notes, chords and scales into display text in one of four notation systems. With a key,
 * roman and nashville write roots as degrees counted from the key's tonic; in the other cases
 * roots are written as letters or syllables. A chord is its root, then a suffix, then an optional
 * slash and bass, and a scale is its tonic followed by the mode name.
 */
#include "MusicTheory/NotationCore.h"

namespace qv {

namespace {

using NotationCore::Degree;

// The accidental written before a degree: a double sharp is "♯♯" here, never "𝄪".
std::string_view degreeAccidental(int offset)
{
    switch (offset) {
    case 1:
        return "♯";
    case 2:
        return "♯♯";
    case -1:
        return "♭";
    case -2:
        return "♭♭";
    // Zero lands here too, so a degree that matches the major scale gets no sign.
    default:
        return "";
    }
}

bool isKeyRelative(NotationSystem system)
{
    return system == NotationSystem::roman || system == NotationSystem::nashville;
}

std::string degreeText(const Degree& degree, NotationSystem system, bool lowercase)
{
    std::string text(degreeAccidental(degree.offset));
    if (system == NotationSystem::roman) {
        text += NotationCore::romanNumeral(degree.degree, lowercase);
    } else {
        text += std::to_string(degree.degree);
    }
    return text;
}

std::string letterText(const Note& note, NotationSystem system)
{
    std::string text(NotationCore::letterName(note.letter, system));
    text += signAfterLetter(note.accidental);
    return text;
}

std::string suffixText(const ChordSymbol& symbol, NotationSystem system)
{
    // The table's fixed spelling wins; a symbol it does not list has its suffix put together from
    // its parts.
    if (const auto fromTable = NotationCore::suffix(symbol, system)) {
        return std::string(*fromTable);
    }
    return NotationCore::builtSuffix(symbol, system);
}

} // namespace

std::string displayText(const Note& note, NotationSystem system, const std::optional<Key>& key)
{
    if (key && isKeyRelative(system)) {
        return degreeText(NotationCore::degreeOfNote(note, key->tonic), system, false);
    }
    return letterText(note, system);
}

std::string displayText(const Chord& chord, NotationSystem system, const std::optional<Key>& key)
{
    if (key && isKeyRelative(system)) {
        // Case matters to roman alone, since degreeText writes nashville degrees as digits.
        const bool lowercase =
            chord.symbol.quality == TriadQuality::diminished || chord.symbol.quality == TriadQuality::minor;
        std::string text = degreeText(NotationCore::degreeOfNote(chord.root, key->tonic), system, lowercase);
        text += suffixText(chord.symbol, system);
        if (chord.bass) {
            text += '/';
            // The bass goes through the note overload, whose numerals are uppercase: A minor over
            // C in C major starts with "vi" and ends with "/I".
            text += displayText(*chord.bass, system, key);
        }
        return text;
    }
    // Without a key the key-relative systems write exactly as the letter system.
    const NotationSystem letters =
        system == NotationSystem::latin ? NotationSystem::latin : NotationSystem::anglo;
    std::string text = letterText(chord.root, letters);
    // Syllables have two or three letters, so a space keeps the suffix apart from them.
    if (letters == NotationSystem::latin) {
        text += ' ';
    }
    text += suffixText(chord.symbol, NotationSystem::anglo);
    if (chord.bass) {
        text += '/';
        text += letterText(*chord.bass, letters);
    }
    return text;
}

std::string displayName(const MusicScale& scale, NotationSystem system, const std::optional<Key>& key)
{
    // The tonic follows the key as well: D dorian in C major reads "II Dorian" in roman.
    std::string text = displayText(scale.tonic, system, key);
    text += ' ';
    text += displayName(scale.mode);
    return text;
}

} // namespace qv
