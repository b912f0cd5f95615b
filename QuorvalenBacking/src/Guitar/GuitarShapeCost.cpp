#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <algorithm>
#include <cmath>

namespace qv::GuitarVoicer {

namespace {

bool hasRequiredTones(const Grip& notes, const std::set<int>& required)
{
    std::set<int> classes;
    for (const GuitarNote& note : notes) {
        classes.insert(midiOf(note) % 12);
    }
    return std::includes(classes.begin(), classes.end(), required.begin(), required.end());
}

bool isPlayableOrder(const Grip& notes, bool adjacent)
{
    std::vector<int> midi;
    std::vector<int> strings;
    for (const GuitarNote& note : notes) {
        midi.push_back(midiOf(note));
        strings.push_back(note.string);
    }
    if (*std::min_element(midi.begin(), midi.end()) != midi.front()) {
        return false;
    }
    std::sort(midi.begin(), midi.end());
    if (std::adjacent_find(midi.begin(), midi.end()) != midi.end()) {
        return false;
    }
    std::sort(strings.begin(), strings.end());
    return !adjacent || strings.back() - strings.front() + 1 == static_cast<int>(notes.size());
}

int countPitchClass(const Grip& notes, int pitchClass)
{
    return static_cast<int>(
        std::count_if(notes.begin(), notes.end(), [&](const GuitarNote& note) { return midiOf(note) % 12 == pitchClass; }));
}

} // namespace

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
                                int fifthPitchClass, bool fifthAbsent, Style style, int minNotes, int maxNotes,
                                bool adjacent, double previousMean, bool previousAbsent)
{
    const int n = static_cast<int>(notes.size());
    if (n == 0 || n < minNotes || n > maxNotes || !hasRequiredTones(notes, required) ||
        !isPlayableOrder(notes, adjacent)) {
        return std::nullopt;
    }
    std::vector<int> fretted;
    for (const GuitarNote& note : notes) {
        if (note.fret > 0) {
            fretted.push_back(note.fret);
        }
    }
    const int minFret = fretted.empty() ? 0 : *std::min_element(fretted.begin(), fretted.end());
    const int maxFret = fretted.empty() ? 0 : *std::max_element(fretted.begin(), fretted.end());
    if (maxFret - minFret >= 4) {
        return std::nullopt;
    }
    const int atMin = static_cast<int>(std::count(fretted.begin(), fretted.end(), minFret));
    if (static_cast<int>(fretted.size()) - std::max(atMin - 1, 0) >= 5) {
        return std::nullopt;
    }
    double position = minFret * 0.35;
    if (style == Style::skank) {
        if (static_cast<int>(fretted.size()) < n) {
            return std::nullopt;
        }
        position = std::abs(minFret - 7) * 0.8;
    }
    double cost = (maxFret - minFret) * 0.3 + position;
    if (!fifthAbsent && countPitchClass(notes, fifthPitchClass) == 0 && style != Style::shell && style != Style::top) {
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
    return cost;
}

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
