/*
 * Works out where a bass triad lies on two neighbouring strings and writes the texts that describe
 * it. A quality is turned into two intervals in semitones, and labels, pitch classes and frets are
 * derived from those. BassTriadShape::generate places the triad on each pair of strings, and
 * TriadsView picks the shape to display and formats it. Shapes hold string indices and frets for
 * one tuning, so they must be read against the same openLowestFirst they were generated from.
 */
#include "Scales/BassTriads.h"

#include <MusicTheory/NamedChordSymbols.h>
#include <MusicTheory/NotationCore.h>

namespace qv {

namespace {

int mod12(int value)
{
    // Adding 12 corrects the negative remainder C++ gives for negative values: -28 leaves -4,
    // which becomes 8.
    return ((value % 12) + 12) % 12;
}

// Highest MIDI note a shape may reach. Testing the fifth is enough, as it is the top note of the
// triad.
constexpr int highestFifth = 55;

// The explorer names notes and chords with letters in every language, as chord charts
// write them.
std::string letterName(const Note& note)
{
    return displayText(note, NotationSystem::anglo);
}

// The explorer writes a double flat as its one sign, as it writes a double
// sharp, where the theory's texts write two flats.
std::string spelledName(const Note& note)
{
    if (note.accidental != Accidental::doubleFlat)
        return letterName(note);
    Note natural = note;
    natural.accidental = Accidental::natural;
    return letterName(natural) + "𝄫";
}

} // namespace

// These words are also the last part of the keys built by nameKey(), so changing one changes the
// text that is looked up.
std::string_view rawValue(BassTriadQuality quality)
{
    switch (quality) {
    case BassTriadQuality::major:
        return "major";
    case BassTriadQuality::minor:
        return "minor";
    case BassTriadQuality::diminished:
        return "diminished";
    case BassTriadQuality::augmented:
        break;
    }
    return "augmented";
}

int thirdInterval(BassTriadQuality quality)
{
    return quality == BassTriadQuality::major || quality == BassTriadQuality::augmented ? 4 : 3;
}

int fifthInterval(BassTriadQuality quality)
{
    return quality == BassTriadQuality::diminished ? 6 : quality == BassTriadQuality::augmented ? 8 : 7;
}

const ChordSymbol& chordSymbol(BassTriadQuality quality)
{
    switch (quality) {
    case BassTriadQuality::major:
        return ChordSymbol::major;
    case BassTriadQuality::minor:
        return ChordSymbol::minor;
    case BassTriadQuality::diminished:
        return ChordSymbol::diminished;
    case BassTriadQuality::augmented:
        break;
    }
    return ChordSymbol::augmented;
}

std::string_view thirdLabel(BassTriadQuality quality)
{
    // Derived from the interval, as fifthLabel() is, so the labels follow the frets if an interval
    // changes.
    return thirdInterval(quality) == 4 ? "3" : "♭3";
}

std::string_view fifthLabel(BassTriadQuality quality)
{
    const int fifth = fifthInterval(quality);
    return fifth == 7 ? "5" : fifth == 6 ? "♭5" : "♯5";
}

std::string formula(BassTriadQuality quality)
{
    return "R · " + std::string(thirdLabel(quality)) + " · " + std::string(fifthLabel(quality));
}

std::string nameKey(BassTriadQuality quality)
{
    return "scales.triads." + std::string(rawValue(quality));
}

// Takes the lowest fret that gives the root on the lower string and moves up an octave while the
// third would fall below the open higher string. On strings 28, 33, 38, 43, C major on the first
// pair gives root fret 8, third 7 and fifth 10. E major starts at fret 0, where the third would be
// at -1, so it moves to 12, 11 and 14.
std::vector<std::optional<BassTriadShape>> BassTriadShape::generate(int root, BassTriadQuality quality,
                                                                    const std::vector<int>& open)
{
    std::vector<std::optional<BassTriadShape>> shapes;
    if (open.size() < 2)
        return shapes;
    const int third = thirdInterval(quality);
    const int fifth = fifthInterval(quality);
    for (std::size_t pair = 0; pair + 1 < open.size(); ++pair) {
        int fret = mod12(root - open[pair]);
        std::optional<BassTriadShape> shape;
        while (true) {
            const int midi = open[pair] + fret;
            // Ends the search with no shape, and also bounds the loop, since each retry adds 12. D
            // major on the pair 38 and 43 moves from fret 0 to 12, where its fifth is 57, so the
            // pair has none.
            if (midi + fifth > highestFifth)
                break;
            const int thirdFret = midi + third - open[pair + 1];
            // Checking the third is enough: the fifth is higher on the same string, so its fret
            // can't be negative either.
            if (thirdFret < 0) {
                fret += 12;
                continue;
            }
            shape = BassTriadShape{static_cast<int>(pair), quality, fret, thirdFret,
                                   midi + fifth - open[pair + 1]};
            break;
        }
        // Pushed even when empty, so that an entry's index remains its pair's lowString.
        shapes.push_back(shape);
    }
    return shapes;
}

Note triadRoot(int pitchClass)
{
    const int r = mod12(pitchClass);
    // The flag is set for the three classes written with a flat; 1 and 6 come out as sharps.
    return Note::makeFromPitchClass(r, r == 3 || r == 8 || r == 10);
}

Chord triadChord(int root, BassTriadQuality quality)
{
    return Chord{triadRoot(root), chordSymbol(quality), std::nullopt};
}

std::array<int, 3> triadPitchClasses(int root, BassTriadQuality quality)
{
    const int r = mod12(root);
    return {r, mod12(r + thirdInterval(quality)), mod12(r + fifthInterval(quality))};
}

// Uses only the pair and quality of the selection and generates its frets again for the current
// root. If that pair has no shape now, it falls back to the major triad on the lowest pair that
// has one, so the displayed quality can differ from the selected one. Empty when no pair has a
// major shape either.
std::optional<BassTriadShape> TriadsView::displayedShape() const
{
    if (selected) {
        const auto shapes = BassTriadShape::generate(root, selected->quality, openLowestFirst);
        for (const auto& shape : shapes)
            if (shape && shape->lowString == selected->lowString)
                return shape;
    }
    for (const auto& shape : BassTriadShape::generate(root, BassTriadQuality::major, openLowestFirst))
        if (shape)
            return shape;
    return std::nullopt;
}

std::string triadRootName(int pitchClass)
{
    return letterName(triadRoot(pitchClass));
}

std::vector<std::string> TriadsView::stringNames() const
{
    std::vector<std::string> names;
    for (int open : openLowestFirst)
        names.push_back(triadRootName(open));
    return names;
}

std::string TriadsView::titleText(const BassTriadShape& shape) const
{
    const Chord chord = triadChord(root, shape.quality);
    std::string text = displayText(chord, NotationSystem::anglo) + " —";
    const char* separator = " ";
    for (const Note& note : chord.notes()) {
        // Uses spelledName() because a diminished triad can hold a double flat, as A♭ C♭ E𝄫 does.
        text += separator + spelledName(note);
        separator = " · ";
    }
    return text;
}

// The third and fifth share the higher string, so its name appears twice: C major on the E and A
// strings reads "E8 · A7 · A10". Needs a string above lowString, which generated shapes have in
// their own tuning.
std::string TriadsView::positionsText(const BassTriadShape& shape) const
{
    const auto names = stringNames();
    const auto& low = names[static_cast<std::size_t>(shape.lowString)];
    const auto& high = names[static_cast<std::size_t>(shape.lowString + 1)];
    return low + std::to_string(shape.rootFret) + " · " + high + std::to_string(shape.thirdFret) + " · "
           + high + std::to_string(shape.fifthFret);
}

std::string TriadsView::pairName(int lowString) const
{
    const auto names = stringNames();
    return names[static_cast<std::size_t>(lowString)] + "-" + names[static_cast<std::size_t>(lowString + 1)];
}

// True marks a note outside the scale, in the order root, third, fifth. The scale's classes must
// lie in 0 to 11, like those compared here. C minor against the C major scale gives false, true,
// false.
std::array<bool, 3> TriadsView::outOfScale(const BassTriadShape& shape) const
{
    const auto classes = triadPitchClasses(root, shape.quality);
    return {!scalePitchClasses.contains(classes[0]), !scalePitchClasses.contains(classes[1]),
            !scalePitchClasses.contains(classes[2])};
}

// Open string plus fret gives the pitch: frets 8, 7 and 10 on strings 28 and 33 give 36, 40 and
// 43.
std::array<int, 3> TriadsView::midiNotes(const BassTriadShape& shape) const
{
    const auto low = static_cast<std::size_t>(shape.lowString);
    return {openLowestFirst[low] + shape.rootFret, openLowestFirst[low + 1] + shape.thirdFret,
            openLowestFirst[low + 1] + shape.fifthFret};
}

} // namespace qv
