/*
 * Finds, builds and names string tunings from an identifier or from open MIDI notes, kept with the
 * lowest string last. `named` looks an identifier up among the known tunings and falls back to
 * parsing a custom one; `matching` does the like from notes. Both fall back to `custom`, which
 * needs `semitonesBelowStandard` to choose between flat and sharp names. That goes through
 * `openNotes`, which prefers stored MIDI notes and otherwise rebuilds them from pitch classes.
 */
#include "QuorvalenModels/Theory/Tuning.h"

#include <MusicTheory/PitchClass.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace qv {

namespace {

constexpr std::array<std::string_view, 12> flatNames{"C",  "D♭", "D",  "E♭", "E",  "F",
                                                     "G♭", "G",  "A♭", "A",  "B♭", "B"};
constexpr std::array<std::string_view, 12> sharpNames{"C",  "C♯", "D",  "D♯", "E",  "F",
                                                      "F♯", "G",  "G♯", "A",  "A♯", "B"};

constexpr int lowestBassMIDI = 24; // C1
constexpr int maximumCustomStrings = 8;

// The id spells out the MIDI notes, so `named` can rebuild the tuning from it: 43,38,33,28 gives
// pitch classes 7, 2, 9, 4. The name runs through the strings backwards, so here it reads EADG.
Tuning customTuning(std::span<const int> notes, const std::array<std::string_view, 12>& names)
{
    Tuning tuning;
    tuning.id = std::string(Tuning::customPrefix);
    for (std::size_t index = 0; index < notes.size(); ++index) {
        if (index > 0) {
            tuning.id += ',';
        }
        tuning.id += std::to_string(notes[index]);
        const int pitchClass = pitchClassOf(notes[index]);
        tuning.strings.push_back(pitchClass);
        tuning.stringNames.emplace_back(names[static_cast<std::size_t>(pitchClass)]);
    }
    for (auto name = tuning.stringNames.rbegin(); name != tuning.stringNames.rend(); ++name) {
        tuning.name += *name;
    }
    tuning.openMIDI = std::vector<int>(notes.begin(), notes.end());
    return tuning;
}

// A whole decimal number, with an optional sign, and nothing else. A numeral too long for an
// int is still a number: it saturates, so that the range check refuses it instead of the
// piece being dropped as if it were not a number at all.
std::optional<int> wholeNumber(std::string_view text)
{
    // from_chars accepts a minus sign but not a plus, so the plus is taken off first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comes before the range test because from_chars consumes the whole digit run even when it
    // overflows: 99999999999 passes here, 12x does not.
    if (text.empty() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        return text.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

std::vector<int> customNotes(std::string_view rest)
{
    std::vector<int> notes;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto piece = rest.substr(0, comma);
        // Pieces that are not numbers, empty ones included, are dropped: 43,,38 gives two notes.
        if (const auto number = wholeNumber(piece)) {
            notes.push_back(*number);
        }
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return notes;
}

} // namespace

std::vector<int> Tuning::openNotes() const
{
    if (openMIDI) {
        return *openMIDI;
    }
    if (strings.empty()) {
        return {};
    }
    // Without stored notes the bottom string is placed between B0 and B♭1: pitch class 4 gives 28,
    // while 11 gives 23 instead of 35.
    const int lowest = pitchClassOf(strings.back());
    return makeOpenNotes(lowest == 11 ? lowestBassMIDI - 1 : lowestBassMIDI + lowest);
}

std::vector<int> Tuning::makeOpenNotes(int lowest) const
{
    if (strings.empty()) {
        return {};
    }
    std::vector<int> notes{lowest};
    notes.reserve(strings.size());
    for (auto string = std::next(strings.rbegin()); string != strings.rend(); ++string) {
        // Stored pitch classes are reduced first: an out-of-range value must not stall the search.
        const int above = notes.back() + 1;
        // Takes the nearest note strictly above the previous string with the wanted pitch class.
        // From 28 to pitch class 9, `above` is 29 and (9 - 29) modulo 12 is 4, so the note is 33.
        // Neighbouring strings of equal pitch class end up an octave apart.
        notes.push_back(above + positiveModulo(pitchClassOf(*string) - above, 12));
    }
    std::reverse(notes.begin(), notes.end());
    return notes;
}

std::optional<Tuning> Tuning::named(std::string_view id)
{
    for (const auto& tuning : allWithExtras()) {
        if (tuning.id == id) {
            return tuning;
        }
    }
    if (!id.starts_with(customPrefix)) {
        return std::nullopt;
    }
    const auto notes = customNotes(id.substr(customPrefix.size()));
    const bool inRange =
        std::all_of(notes.begin(), notes.end(), [](int note) { return note >= 0 && note <= 127; });
    if (notes.empty() || notes.size() > maximumCustomStrings || !inRange) {
        return std::nullopt;
    }
    // The id is written anew from the parsed numbers, so it can differ from the one passed in, for
    // example when that had a plus sign or a dropped piece.
    return custom(notes);
}

Tuning Tuning::custom(std::span<const int> openNotes)
{
    Tuning tuning = customTuning(openNotes, flatNames);
    // The flat version has to exist first, since the shift is measured on its open notes. The
    // empty test keeps min_element from returning an end iterator that would be dereferenced.
    if (tuning.semitonesBelowStandard() == 0 && !openNotes.empty()) {
        // Keys without flats on the circle of fifths are named with sharps; a lowered standard
        // tuning keeps its flats.
        const int lowest = pitchClassOf(*std::min_element(openNotes.begin(), openNotes.end()));
        constexpr std::array<int, 7> sharpKeys{0, 7, 2, 9, 4, 11, 6};
        if (std::find(sharpKeys.begin(), sharpKeys.end(), lowest) != sharpKeys.end()) {
            tuning = customTuning(openNotes, sharpNames);
        }
    }
    return tuning;
}

Tuning Tuning::matching(std::span<const int> openNotes)
{
    const auto& tunings = allWithExtras();
    for (const auto& tuning : tunings) {
        const auto notes = tuning.openNotes();
        if (std::equal(notes.begin(), notes.end(), openNotes.begin(), openNotes.end())) {
            return tuning;
        }
    }
    // Runs after exact matching has failed for the whole list, so an octave-shifted tuning cannot
    // win over an exact one further on. The tuning returned keeps its own register.
    for (const auto& tuning : tunings) {
        const auto notes = tuning.openNotes();
        if (notes.empty() || notes.size() != openNotes.size()) {
            continue;
        }
        const int shift = openNotes[0] - notes[0];
        bool sameShift = shift != 0 && positiveModulo(shift, 12) == 0;
        for (std::size_t index = 1; sameShift && index < notes.size(); ++index) {
            sameShift = openNotes[index] - notes[index] == shift;
        }
        if (sameShift) {
            return tuning;
        }
    }
    return custom(openNotes);
}

const Tuning& Tuning::standardReference() const
{
    switch (strings.size()) {
    case 6:
        return sixString();
    case 5:
        return pitchClassOf(strings.front()) == 0 ? fiveStringHighC() : fiveString();
    default:
        return standard();
    }
}

// Zero covers several cases: equal to the reference, raised, lowered by more than three, unevenly
// lowered, or of another string count. Against 43,38,33,28 the notes 41,36,31,26 give 2, while
// 43,38,33,26 give 0 at the first string.
int Tuning::semitonesBelowStandard() const
{
    const auto notes = openNotes();
    const auto reference = standardReference().openNotes();
    if (notes.empty() || notes.size() != reference.size()) {
        return 0;
    }
    const int lowered = reference[0] - notes[0];
    if (lowered < 1 || lowered > 3) {
        return 0;
    }
    for (std::size_t index = 1; index < notes.size(); ++index) {
        if (reference[index] - notes[index] != lowered) {
            return 0;
        }
    }
    return lowered;
}

} // namespace qv
