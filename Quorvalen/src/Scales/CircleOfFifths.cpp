/*
 * Works from a place on the circle to a tonic, and from the tonic to the spelled notes, names,
 * signatures, numerals and chords of a key. Names, signatures and chords draw on keyNotes, so an
 * absent scale leaves them without notes instead of failing. Places and pitch classes convert both
 * ways by multiplying by 7 modulo 12, which undoes itself because 49 leaves 1. Nothing is kept
 * between calls but constant tables and the two scale pointers.
 */
#include "Scales/CircleOfFifths.h"

#include "MusicTheory/NotationCore.h"
#include "QuorvalenModels/Theory/Scale.h"

#include <algorithm>
#include <array>

namespace qv::CircleOfFifths {

namespace {

// C++ gives a remainder the sign of the dividend, hence the second step: -1 % 12 is -1, and adding
// 12 makes it 11.
int mod12(int value)
{
    return ((value % 12) + 12) % 12;
}

// Both lookups run once, on the first call, and their results are kept, a null one included;
// callers test for null.
const Scale* keyScale(bool minor)
{
    static const Scale* const major = Scale::withID("major");
    static const Scale* const naturalMinor = Scale::withID("minorNatural");
    return minor ? naturalMinor : major;
}

// The place of a letter in the order of sharps: F C G D A E B.
int sharpOrder(Letter letter)
{
    static constexpr std::array<Letter, 7> order{Letter::f, Letter::c, Letter::g, Letter::d,
                                                 Letter::a, Letter::e, Letter::b};
    return static_cast<int>(std::find(order.begin(), order.end(), letter) - order.begin());
}

std::string accidentalSign(Accidental accidental)
{
    // A double flat leaves the switch and shares the final return, so every path yields a sign.
    switch (accidental) {
    case Accidental::sharp:
        return "♯";
    case Accidental::flat:
        return "♭";
    case Accidental::natural:
        return "♮";
    case Accidental::doubleSharp:
        return "𝄪";
    case Accidental::doubleFlat:
        break;
    }
    return "♭♭";
}

} // namespace

CircleKey keyFromScale(int root, const std::vector<int>& intervals)
{
    bool minorThird = false;
    bool majorThird = false;
    for (int interval : intervals) {
        minorThird = minorThird || mod12(interval) == 3;
        majorThird = majorThird || mod12(interval) == 4;
    }
    // A scale with both thirds, or with neither, counts as major.
    const bool minor = minorThird && !majorThird;
    // A minor root goes up three semitones to its relative major: A (9) gives 12, so C (0), at
    // place 0.
    const int majorTonic = mod12(minor ? root + 3 : root);
    return {mod12(majorTonic * 7), minor};
}

int tonic(const CircleKey& key)
{
    const int majorTonic = mod12(key.position * 7);
    // Nine semitones up is the relative minor: place 0 has C (0) and so A (9).
    return key.minor ? mod12(majorTonic + 9) : majorTonic;
}

std::vector<Note> keyNotes(const CircleKey& key)
{
    const Scale* scale = keyScale(key.minor);
    if (!scale)
        return {};
    const int pitch = tonic(key);
    const SpellingMap spelling = scale->preferredSpellingMap(pitch);
    std::vector<Note> notes;
    // The order of the scale is kept, which puts the tonic first; a pitch class without a spelling
    // is left out.
    for (int pitchClass : scale->pitchClasses(pitch))
        if (const auto found = spelling.find(pitchClass); found != spelling.end())
            notes.push_back(found->second);
    return notes;
}

std::string noteText(const Note& note)
{
    return displayText(note, NotationSystem::anglo);
}

std::string keyName(const CircleKey& key)
{
    const auto notes = keyNotes(key);
    return (notes.empty() ? std::string() : noteText(notes.front())) + (key.minor ? "m" : "");
}

std::string cellLabel(const CircleKey& key)
{
    // Place 6 lies six fifths from the top either way, so its tonic (6 in major, 3 in minor) is
    // spelled both ways: F♯ over G♭, or D♯m over E♭m.
    if (key.position != 6)
        return keyName(key);
    const std::string suffix = key.minor ? "m" : "";
    const Note sharp = Note::makeFromPitchClass(tonic(key), false);
    const Note flat = Note::makeFromPitchClass(tonic(key), true);
    return noteText(sharp) + suffix + "\n" + noteText(flat) + suffix;
}

std::vector<Note> signatureNotes(const CircleKey& key)
{
    std::vector<Note> altered;
    for (const Note& note : keyNotes(key))
        if (note.accidental != Accidental::natural)
            altered.push_back(note);
    // The first altered note decides for the whole key, which holds because these scales don't mix
    // sharps and flats. The test needs flats to have negative values in the enumeration.
    const bool flats = !altered.empty() && static_cast<int>(altered.front().accidental) < 0;
    std::sort(altered.begin(), altered.end(), [flats](const Note& a, const Note& b) {
        return flats ? sharpOrder(a.letter) > sharpOrder(b.letter)
                     : sharpOrder(a.letter) < sharpOrder(b.letter);
    });
    return altered;
}

std::optional<std::string> signatureCount(const CircleKey& key)
{
    const auto notes = signatureNotes(key);
    if (notes.empty())
        return std::nullopt;
    return std::to_string(notes.size()) + accidentalSign(notes.front().accidental);
}

std::optional<std::string> cellNumeral(const CircleKey& cell, const CircleKey& current)
{
    // The wrap keeps neighbours adjacent across the top: from place 11, place 0 gives -11, so 1,
    // the fifth above.
    const int offset = mod12(cell.position - current.position);
    const int column = offset == 11 ? 0 : offset == 0 ? 1 : offset == 1 ? 2 : -1;
    if (column < 0)
        return std::nullopt;
    static const std::array<std::array<const char*, 3>, 4> numerals{{
        {"IV", "I", "V"},     // major key, outer ring
        {"ii", "vi", "iii"},  // major key, inner ring
        {"VI", "III", "VII"}, // minor key, outer ring
        {"iv", "i", "v"},     // minor key, inner ring
    }};
    const int row = (current.minor ? 2 : 0) + (cell.minor ? 1 : 0);
    return numerals[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::vector<std::pair<std::string, std::string>> keyChords(const CircleKey& key)
{
    static const std::array<std::pair<const char*, const char*>, 7> major{
        {{"I", ""}, {"ii", "m"}, {"iii", "m"}, {"IV", ""}, {"V", ""}, {"vi", "m"}, {"vii°", "°"}}};
    static const std::array<std::pair<const char*, const char*>, 7> minor{
        {{"i", "m"}, {"ii°", "°"}, {"III", ""}, {"iv", "m"}, {"v", "m"}, {"VI", ""}, {"VII", ""}}};
    const auto& table = key.minor ? minor : major;
    std::vector<std::pair<std::string, std::string>> chords;
    const auto notes = keyNotes(key);
    // Degree and table entry are matched by index, so this depends on keyNotes returning the notes
    // in scale order.
    for (std::size_t i = 0; i < notes.size() && i < table.size(); ++i)
        chords.emplace_back(table[i].first, noteText(notes[i]) + table[i].second);
    return chords;
}

int tonicMidi(const CircleKey& key)
{
    // Counting from E keeps the result within one octave: E (4) gives 28, C (0) gives 28 + 8 = 36
    // and D♯ (3) gives 39.
    return 28 + mod12(tonic(key) - 4);
}

} // namespace qv::CircleOfFifths
