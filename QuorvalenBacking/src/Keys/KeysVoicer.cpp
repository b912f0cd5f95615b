/*
 * Decides which notes of a chord to play and how high. pitchClasses reduces a chord to distinct
 * pitch classes, and voice stacks them in each rotation over three octaves, keeping the cheapest
 * stack that fits the range. The cost is the movement from the previous voicing, or the distance
 * from a fixed centre when there is none, plus a penalty for semitone clashes. Nothing is
 * remembered between calls, so the caller has to pass the last voicing back in.
 */
#include "QuorvalenBacking/Keys/KeysVoicer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace qv {

namespace {

/// Ninths first, then thirteenths, then the rest, each group in the chord's order.
std::vector<int> tensionsByGroup(const std::vector<int>& tensions)
{
    // Tensions {9, 2, 6} fall into groups 1, 0 and 2 and come out as {2, 9, 6}.
    const auto group = [](int interval) {
        if (interval >= 1 && interval <= 3) {
            return 0;
        }
        return interval == 8 || interval == 9 ? 1 : 2;
    };
    std::vector<int> ordered = tensions;
    std::stable_sort(ordered.begin(), ordered.end(), [&](int a, int b) { return group(a) < group(b); });
    return ordered;
}

void appendFirst(std::vector<int>& into, const std::vector<int>& from, int count)
{
    for (int i = 0; i < count && i < static_cast<int>(from.size()); ++i) {
        into.push_back(from[static_cast<std::size_t>(i)]);
    }
}

// A chord with both third and seventh drops its root and gains the fifth only if fewer than three
// notes result. Other chords keep the root. The voices count limits the tensions alone: a triad
// stays at three notes even when two are asked for, since appendFirst ignores a negative count.
std::vector<int> voicedIntervals(const ChordTones& tones, int voices)
{
    if (tones.third && tones.seventh) {
        std::vector<int> intervals{*tones.third, *tones.seventh};
        appendFirst(intervals, tensionsByGroup(tones.tensions), voices - 2);
        if (intervals.size() < 3 && tones.fifth) {
            intervals.push_back(*tones.soundingFifth());
        }
        return intervals;
    }
    std::vector<int> intervals{0};
    if (tones.third) {
        intervals.push_back(*tones.third);
    }
    if (tones.fifth) {
        intervals.push_back(*tones.soundingFifth());
    }
    if (tones.seventh) {
        intervals.push_back(*tones.seventh);
    }
    appendFirst(intervals, tones.tensions, voices - static_cast<int>(intervals.size()));
    return intervals;
}

/// The rotation's stack starting at `lowest`, each note the nearest above the one before.
std::vector<int> stackFrom(const std::vector<int>& sorted, std::size_t rotation, int lowest)
{
    std::vector<int> notes{lowest};
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const int previous = notes.back();
        // For {0, 4, 7} at rotation 1 from 64, class 7 gives 67; class 0 gives 60, which is not
        // above 67, so it moves up to 72.
        int note = previous - previous % 12 + sorted[(rotation + i) % sorted.size()];
        if (note <= previous) {
            note += 12;
        }
        notes.push_back(note);
    }
    return notes;
}

// Going from {60, 64, 67} to {60, 65, 69} costs 0 + 1 + 2, plus half the top note's move of 2, so
// 4 in all. The top note counts extra, and previous must not be empty.
double movementCost(const std::vector<int>& notes, const std::vector<int>& previous)
{
    double cost = 0;
    for (const int note : notes) {
        int nearest = std::numeric_limits<int>::max();
        for (const int old : previous) {
            nearest = std::min(nearest, std::abs(note - old));
        }
        cost += nearest;
    }
    return cost + 0.5 * std::abs(notes.back() - previous.back());
}

double centreCost(const std::vector<int>& notes)
{
    const double mean = std::accumulate(notes.begin(), notes.end(), 0.0) / static_cast<double>(notes.size());
    return std::abs(mean - KeysVoicer::firstCentre);
}

} // namespace

namespace KeysVoicer {

std::vector<int> pitchClasses(const ChordTones& tones, int voices)
{
    std::vector<int> classes;
    for (const int interval : voicedIntervals(tones, voices)) {
        const int pitchClass = tones.pitchClass(interval);
        if (std::find(classes.begin(), classes.end(), pitchClass) == classes.end()) {
            classes.push_back(pitchClass);
        }
    }
    return classes;
}

// Returns an empty list when there are no pitch classes or when no stack fits between lowestNote
// and highestNote.
std::vector<int> voice(const std::vector<int>& pitchClasses, const std::optional<std::vector<int>>& previous)
{
    if (pitchClasses.empty()) {
        return {};
    }
    std::vector<int> sorted = pitchClasses;
    std::sort(sorted.begin(), sorted.end());
    const bool follows = previous && !previous->empty();
    std::vector<int> best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (std::size_t rotation = 0; rotation < sorted.size(); ++rotation) {
        for (int octave = 3; octave <= 5; ++octave) {
            const std::vector<int> notes = stackFrom(sorted, rotation, sorted[rotation] + 12 * (octave + 1));
            if (notes.front() < lowestNote || notes.back() > highestNote) {
                continue;
            }
            const double cost =
                (follows ? movementCost(notes, *previous) : centreCost(notes)) + clashCost(notes);
            // The strict comparison lets the earlier candidate win a tie, meaning the lower
            // rotation and then the lower octave.
            if (cost < bestCost) {
                bestCost = cost;
                best = notes;
            }
        }
    }
    return best;
}

double clashCost(const std::vector<int>& notes)
{
    double cost = 0;
    for (std::size_t i = 1; i < notes.size(); ++i) {
        if (notes[i] - notes[i - 1] != 1) {
            continue;
        }
        cost += 5;
        // Semitones at the bottom or starting below 60 cost more: {59, 60, 64} adds 9, while {64,
        // 67, 71, 72} adds 5. Notes must be in rising order for the gaps to be found.
        if (i == 1 || notes[i - 1] < 60) {
            cost += 4;
        }
    }
    return cost;
}

} // namespace KeysVoicer

} // namespace qv
