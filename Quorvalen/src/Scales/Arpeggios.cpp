/*
 * Builds the seventh chord on each degree of a seven-note scale and finds its tones on the
 * fretboard. chords() makes the chords; positions() takes one of them, lists its notes through
 * arpeggioNotes() and cuts a window of frets around chosen roots; playedSequence() turns such a
 * window into a run up and down. Intervals are semitones above the root, from 0 to 11, and a
 * note's role is its index among root, third, fifth and seventh. The functions work from their
 * arguments alone and keep no state.
 */
#include "Scales/Arpeggios.h"

#include "MusicTheory/NotationCore.h"
#include "QuorvalenModels/Theory/NoteName.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace qv {

std::array<std::string, 4> ArpeggioChord::roleLabels() const
{
    // Intervals of 3, 6 and 10 give R, ♭3, ♭5 and ♭7. A value that is not tested for falls to the
    // last label of its group.
    return {"R", intervals[0] == 3 ? "♭3" : "3",
            intervals[1] == 6   ? "♭5"
            : intervals[1] == 8 ? "♯5"
                                : "5",
            intervals[2] == 11   ? "7"
            : intervals[2] == 10 ? "♭7"
                                 : "°7"};
}

} // namespace qv

namespace qv::Arpeggios {

namespace {

int mod12(int value)
{
    // In C++ the remainder keeps the sign of the value: -5 % 12 is -5, and adding 12 before the
    // second remainder gives 7.
    return ((value % 12) + 12) % 12;
}

std::string suffix(const std::array<int, 3>& intervals)
{
    struct Row {
        std::array<int, 3> intervals;
        const char* suffix;
    };
    static constexpr Row rows[] = {
        {{4, 7, 11}, "maj7"}, {{3, 7, 10}, "m7"},      {{4, 7, 10}, "7"},      {{3, 6, 10}, "m7♭5"},
        {{3, 6, 9}, "°7"},    {{3, 7, 11}, "m(maj7)"}, {{4, 8, 11}, "maj7♯5"},
    };
    for (const Row& row : rows)
        if (row.intervals == intervals)
            return row.suffix;
    // A chord of another shape gets no suffix, so its name is the bare root.
    return {};
}

} // namespace

// `p` must hold seven pitch classes and `degree` must lie between 0 and 6; neither is checked
// here, and chords() sees to both.
ArpeggioChord makeChord(int degree, const std::vector<int>& p, const SpellingMap& spelling)
{
    const auto at = [&](int index) { return p[static_cast<std::size_t>(index % 7)]; };
    ArpeggioChord chord;
    chord.degree = degree;
    chord.rootPC = mod12(at(degree));
    // The chord stacks every second scale note, wrapping past the seventh. In C major, {0, 2, 4,
    // 5, 7, 9, 11}, degree 4 has root 7 and takes 11, 2 and 5, which gives intervals 4, 7 and 10:
    // a "7" chord with the numeral V.
    chord.intervals = {mod12(at(degree + 2) - chord.rootPC), mod12(at(degree + 4) - chord.rootPC),
                       mod12(at(degree + 6) - chord.rootPC)};
    const auto root = spelling.find(chord.rootPC);
    // Chord names keep their letters in every language, as chord charts write them.
    chord.name =
        (root == spelling.end() ? std::string("?") : displayText(root->second, NotationSystem::anglo))
        + suffix(chord.intervals);
    static constexpr std::array<const char*, 7> numerals{"I", "II", "III", "IV", "V", "VI", "VII"};
    std::string roman = numerals[static_cast<std::size_t>(degree)];
    if (chord.intervals[0] == 3)
        std::transform(roman.begin(), roman.end(), roman.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The seventh decides the sign: in C major, degree 6 has intervals 3, 6 and 10 and becomes
    // "viiø", while a seventh of 9 would give "vii°".
    if (chord.intervals[1] == 6)
        roman += chord.intervals[2] == 9 ? "°" : "ø";
    chord.roman = roman;
    return chord;
}

std::vector<ArpeggioChord> chords(const std::vector<int>& pitchClasses, const SpellingMap& spelling)
{
    std::vector<ArpeggioChord> result;
    if (pitchClasses.size() != 7)
        return result;
    for (int degree = 0; degree < 7; ++degree)
        result.push_back(makeChord(degree, pitchClasses, spelling));
    return result;
}

std::vector<ArpeggioNote> arpeggioNotes(const ArpeggioChord& chord, const std::vector<int>& open)
{
    const std::array<int, 4> tones{chord.rootPC, mod12(chord.rootPC + chord.intervals[0]),
                                   mod12(chord.rootPC + chord.intervals[1]),
                                   mod12(chord.rootPC + chord.intervals[2])};
    std::vector<ArpeggioNote> notes;
    for (std::size_t string = 0; string < open.size(); ++string)
        for (int fret = 0; fret <= highestFret; ++fret) {
            const int midi = open[string] + fret;
            // The index in `tones` is the role. A note outside the chord gives 4, the end of the
            // array, and is dropped.
            const auto role = std::find(tones.begin(), tones.end(), mod12(midi)) - tones.begin();
            if (role < 4)
                notes.push_back({static_cast<int>(string), fret, midi, static_cast<int>(role)});
        }
    return notes;
}

std::vector<ArpeggioPosition> positions(const ArpeggioChord& chord, const std::vector<int>& open)
{
    const auto notes = arpeggioNotes(chord, open);
    std::vector<ArpeggioNote> anchors;
    // A root on the last string of `open` is no anchor, as no string follows it.
    for (const ArpeggioNote& note : notes)
        if (note.role == 0 && note.fret <= 15 && note.string + 1 < static_cast<int>(open.size()))
            anchors.push_back(note);
    std::stable_sort(anchors.begin(), anchors.end(), [](const ArpeggioNote& a, const ArpeggioNote& b) {
        return a.fret != b.fret ? a.fret < b.fret : a.string < b.string;
    });
    std::vector<ArpeggioPosition> result;
    for (const ArpeggioNote& anchor : anchors) {
        // The window runs from one fret below the anchor to three above it: an anchor at fret 5
        // covers frets 4 to 8. At frets 0 and 1 it starts at the open string.
        const int first = anchor.fret <= 1 ? 0 : anchor.fret - 1;
        // A window starting less than two frets from the last one kept is skipped. Anchors at
        // frets 3, 4 and 6 start at 2, 3 and 5, so the second is dropped and the third stays. This
        // relies on the anchors being sorted by fret.
        if (!result.empty() && std::abs(result.back().firstFret - first) < 2)
            continue;
        ArpeggioPosition position{first, anchor.fret + 3, anchor.string, {}};
        for (const ArpeggioNote& note : notes)
            if (note.fret >= first && note.fret <= position.lastFret)
                position.notes.push_back(note);
        std::stable_sort(position.notes.begin(), position.notes.end(),
                         [](const ArpeggioNote& a, const ArpeggioNote& b) {
                             // Where two strings give the same pitch, the lower string index comes
                             // first, and that is the note playedSequence() keeps.
                             return a.midi != b.midi ? a.midi < b.midi : a.string < b.string;
                         });
        result.push_back(std::move(position));
    }
    return result;
}

std::vector<std::string> stringNames(const std::vector<int>& open)
{
    std::vector<std::string> names;
    names.reserve(open.size());
    for (int note : open)
        names.emplace_back(NoteName::name(note, false));
    return names;
}

std::vector<ArpeggioNote> playedSequence(const ArpeggioPosition& position)
{
    std::vector<ArpeggioNote> up;
    std::set<int> seen;
    // The notes are expected in rising pitch, as positions() leaves them; a pitch met again on
    // another string is passed over.
    for (const ArpeggioNote& note : position.notes)
        if (seen.insert(note.midi).second)
            up.push_back(note);
    std::vector<ArpeggioNote> sequence = up;
    // The way down starts one below the top, so the highest note sounds once: 48, 52, 55 becomes
    // 48, 52, 55, 52, 48. The test for empty is needed because rbegin() + 1 would step past the
    // end of an empty list.
    if (!up.empty())
        sequence.insert(sequence.end(), up.rbegin() + 1, up.rend());
    return sequence;
}

} // namespace qv::Arpeggios
