/*
 * Breaks a chord symbol into a root, a bass and intervals in semitones above the root. make takes
 * the third and seventh from the parsed symbol, finds the fifth among the chord's notes and files
 * what is left as tensions. soundingFifth and scaleIntervals then work from those fields.
 */
#include "QuorvalenBacking/Core/ChordTones.h"

#include "MusicTheory/Chord.h"
#include "MusicTheory/PitchClass.h"

#include <algorithm>

namespace qv {
namespace {

std::optional<int> thirdOf(const ChordSymbol& symbol)
{
    // A suspension takes the place of the third whatever the triad quality, so the third slot may
    // hold 2 or 5.
    if (symbol.suspension) {
        return *symbol.suspension == SuspensionType::sus2 ? 2 : 5;
    }
    switch (symbol.quality) {
    case TriadQuality::diminished:
    case TriadQuality::minor:
        return 3;
    case TriadQuality::major:
    case TriadQuality::augmented:
        return 4;
    case TriadQuality::none:
        break;
    }
    return std::nullopt;
}

std::optional<int> seventhOf(const ChordSymbol& symbol)
{
    if (symbol.seventh) {
        switch (*symbol.seventh) {
        case SeventhType::diminished:
            return 9;
        case SeventhType::minor:
            return 10;
        case SeventhType::major:
            return 11;
        }
    }
    // An added sixth fills the seventh slot when the chord has no seventh.
    if (symbol.addedTones.contains(AddedTone::add6)) {
        return 9;
    }
    return std::nullopt;
}

} // namespace

std::optional<ChordTones> ChordTones::make(const std::string& symbol)
{
    const std::optional<Chord> chord = Chord::parse(symbol);
    if (!chord) {
        return std::nullopt;
    }
    ChordTones tones;
    tones.symbol = symbol;
    tones.root = chord->root.pitchClass();
    tones.bass = chord->bass ? chord->bass->pitchClass() : tones.root;
    tones.third = thirdOf(chord->symbol);
    tones.seventh = seventhOf(chord->symbol);
    std::vector<int> intervals;
    for (const Note& note : chord->notes()) {
        intervals.push_back(pitchClassOf(note.pitchClass() - tones.root));
    }
    // Starts after the first note and takes the first interval from 6 to 8. The empty check keeps
    // the start from moving past the end.
    const auto fifth = std::find_if(intervals.begin() + (intervals.empty() ? 0 : 1), intervals.end(),
                                    [](int interval) { return interval >= 6 && interval <= 8; });
    if (fifth != intervals.end()) {
        tones.fifth = *fifth;
    }
    for (const int interval : intervals) {
        // An unset optional compares unequal to any int, so a missing third, fifth or seventh
        // excludes nothing.
        const bool excluded =
            interval == 0 || interval == tones.third || interval == tones.fifth || interval == tones.seventh;
        if (!excluded) {
            tones.tensions.push_back(interval);
        }
    }
    return tones;
}

int ChordTones::pitchClass(int interval) const
{
    return pitchClassOf(root + interval);
}

bool ChordTones::hasTension(int interval) const
{
    return std::find(tensions.begin(), tensions.end(), interval) != tensions.end();
}

std::optional<int> ChordTones::soundingFifth() const
{
    // A tension of 8 beside a fifth of 7 takes over as the fifth.
    if (fifth == 7 && hasTension(8)) {
        return 8;
    }
    return fifth;
}

std::vector<int> ChordTones::scaleIntervals() const
{
    const int fifthSize = fifth ? *soundingFifth() : 7;
    // A chord with third 3, fifth 7, seventh 10 and no tensions yields 0, 2, 3, 5, 7, 9, 10.
    // Missing tones fall back to a third of 4 and a fifth of 7.
    std::vector<int> intervals{0,         hasTension(1) ? 1 : 2, third.value_or(4), 5,
                               fifthSize, fifthSize == 7 ? 9 : 8};
    if (seventh) {
        intervals.push_back(*seventh);
    }
    std::sort(intervals.begin(), intervals.end());
    // Duplicates arise when a suspended 5 meets the fixed 5, or a sixth in the seventh slot meets
    // the 9; unique needs the sort before it.
    intervals.erase(std::unique(intervals.begin(), intervals.end()), intervals.end());
    if (fifthSize != 6) {
        std::erase(intervals, 6);
    }
    return intervals;
}

} // namespace qv
