/*
 * Weighs candidate grips for a chord. One function lists the frets of a string that carry wanted
 * tones; another rejects grips that cannot be played or lack a required tone, and gives the rest a
 * cost, where lower is better. The mean fret of the previous grip feeds into that cost, which
 * keeps the hand from jumping.
 */
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <algorithm>
#include <cmath>

namespace qv::GuitarVoicer {

namespace {

// A voicing search weighs every grip on the neck, hundreds per chord: these read the grip in
// place rather than through sets and sorted copies, which cost more than the weighing itself.

bool hasRequiredTones(const Grip& notes, const std::set<int>& required)
{
    // One bit per pitch class: C, E and G set bits 0, 4 and 7. Tones beyond the required ones do
    // no harm, and a required class outside 0 to 11 fails the grip.
    unsigned classes = 0;
    for (const GuitarNote& note : notes) {
        classes |= 1U << (midiOf(note) % 12);
    }
    return std::all_of(required.begin(), required.end(), [&](int pitchClass) {
        return pitchClass >= 0 && pitchClass < 12 && (classes & (1U << pitchClass)) != 0;
    });
}

/// The lowest note on the first string, no pitch twice, and with `adjacent` no string skipped.
bool isPlayableOrder(const Grip& notes, bool adjacent)
{
    // Needs a grip with at least one note; shapeCost tests for an empty one first.
    const int lowest = midiOf(notes.front());
    int lowString = notes.front().string;
    int highString = lowString;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int midi = midiOf(notes[i]);
        if (midi < lowest) {
            return false;
        }
        for (std::size_t j = i + 1; j < notes.size(); ++j) {
            if (midiOf(notes[j]) == midi) {
                return false;
            }
        }
        lowString = std::min(lowString, notes[i].string);
        highString = std::max(highString, notes[i].string);
    }
    // Takes one note per string for granted: strings 2, 3, 4 span three and pass, while strings 2
    // and 4 span three with two notes and fail.
    return !adjacent || highString - lowString + 1 == static_cast<int>(notes.size());
}

int countPitchClass(const Grip& notes, int pitchClass)
{
    return static_cast<int>(std::count_if(
        notes.begin(), notes.end(), [&](const GuitarNote& note) { return midiOf(note) % 12 == pitchClass; }));
}

} // namespace

// Strings count from 1. The open string is offered even when the window starts higher up, and
// fretted notes stop at fret 12. An open string at 64 with tones 0, 4, 7 and window 1 to 4 gives
// frets 0 and 3.
std::vector<int> frets(const std::set<int>& tones, int string, int from, int to)
{
    const int open = openStrings[static_cast<std::size_t>(string - 1)];
    std::vector<int> result;
    if (tones.count(open % 12) != 0) {
        result.push_back(0);
    }
    for (int fret = std::max(from, 1); fret <= std::min(to, 12); ++fret) {
        if (tones.count((open + fret) % 12) != 0) {
            result.push_back(fret);
        }
    }
    return result;
}

std::optional<double> shapeCost(const Grip& notes, const ChordTones& chord, const std::set<int>& required,
                                int fifthPitchClass, bool fifthAbsent, Style style, int minNotes,
                                int maxNotes, bool adjacent, double previousMean, bool previousAbsent)
{
    const int n = static_cast<int>(notes.size());
    if (n == 0 || n < minNotes || n > maxNotes || !hasRequiredTones(notes, required)
        || !isPlayableOrder(notes, adjacent)) {
        return std::nullopt;
    }
    int fretted = 0;
    int minFret = 0;
    int maxFret = 0;
    for (const GuitarNote& note : notes) {
        if (note.fret > 0) {
            minFret = fretted == 0 ? note.fret : std::min(minFret, note.fret);
            maxFret = fretted == 0 ? note.fret : std::max(maxFret, note.fret);
            ++fretted;
        }
    }
    // Open strings do not count towards the stretch: frets 5 to 8 pass, 5 to 9 do not.
    if (maxFret - minFret >= 4) {
        return std::nullopt;
    }
    const int atMin =
        fretted == 0
            ? 0
            : static_cast<int>(std::count_if(notes.begin(), notes.end(),
                                             [&](const GuitarNote& note) { return note.fret == minFret; }));
    // All notes on the lowest fret count as one finger, as in a barre. Frets 1, 3, 3, 2, 1, 1 need
    // 6 - 2 = 4 fingers and pass.
    if (fretted - std::max(atMin - 1, 0) >= 5) {
        return std::nullopt;
    }
    double position = minFret * 0.35;
    if (style == Style::skank) {
        if (fretted < n) {
            return std::nullopt;
        }
        // Skank grips allow no open string and centre on fret 7, where the position is free; a
        // lowest fret of 5 costs 1.6. Other styles pay 0.35 per fret up the neck.
        position = std::abs(minFret - 7) * 0.8;
    }
    double cost = (maxFret - minFret) * 0.3 + position;
    if (!fifthAbsent && countPitchClass(notes, fifthPitchClass) == 0 && style != Style::shell
        && style != Style::top) {
        cost += 1;
    }
    cost += (maxNotes - n) * 0.6;
    if (minFret > 0 && atMin >= 2) {
        cost += 0.4;
    }
    if (!previousAbsent) {
        cost += std::abs(meanFret(notes) - previousMean) * 0.5;
    }
    if (chord.third && countPitchClass(notes, chord.pitchClass(*chord.third)) > 1) {
        cost += 0.8;
    }
    // The barre 1, 3, 3, 2, 1, 1 on F major, in full style with six notes allowed and no previous
    // grip, costs 0.6 + 0.35 + 0.4 = 1.35.
    return cost;
}

// Open strings are left out, so frets 0, 2, 2 average 2; a grip with no fretted note gives 0.
double meanFret(const Grip& notes)
{
    double sum = 0;
    int count = 0;
    for (const GuitarNote& note : notes) {
        if (note.fret > 0) {
            sum += note.fret;
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

} // namespace qv::GuitarVoicer
