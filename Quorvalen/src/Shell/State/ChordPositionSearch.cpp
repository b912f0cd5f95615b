/*
 * Works out where a chord can be played on adjacent strings. `findChordPositions` reads the third,
 * fifth and seventh from the pitch classes, `shapes` lists the inversions, and `place` tries each
 * one from a given bass string and fret, rejecting what breaks the limits. The survivors are
 * sorted before they are numbered, so ids follow the sorted order. A higher-sounding string has a
 * lower index, so the search counts string indices down as the notes go up.
 */
#include "Shell/State/ChordPositionSearch.h"

#include <MusicTheory/PitchClass.h>

#include <algorithm>
#include <optional>

namespace qv {

namespace {

constexpr int highestFret = 20;
constexpr int highestNote = 55;
constexpr int widestStretch = 4;
constexpr int closestNeighbours = 2;

// `stretch` spans the fretted notes only, while `lowestFret` counts an open string as 0.
struct Candidate {
    std::vector<FretPlacement> placements;
    int bassNote = 0;
    int stretch = 0;
    int lowestFret = 0;
};

// Semitones above the root, rising from the bass note. Third 4 and fifth 7 give 0 4 7, 4 7 12 and
// 7 12 16. With a seventh, the second note of each close stack is lifted an octave: 0 4 7 10
// becomes 0 7 10 16.
std::vector<std::vector<int>> shapes(int third, int fifth, std::optional<int> seventh)
{
    if (seventh) {
        const int s = *seventh;
        return {{0, fifth, s, third + 12},
                {third, s, 12, fifth + 12},
                {fifth, 12, third + 12, s + 12},
                {s, third + 12, fifth + 12, 24}};
    }
    return {{0, third, fifth}, {third, fifth, 12}, {fifth, 12, third + 12}};
}

// `steps` are semitones above the bass note, one for each next higher string. The caller must keep
// `bassString` at least as large as the number of steps, or the string index goes negative, and
// must keep the bass fret in range, as only the upper notes are checked here.
std::optional<Candidate> place(const std::vector<int>& steps, int bassString, int bassNote,
                               const std::vector<int>& openNotes)
{
    Candidate candidate{{{bassString, bassNote - openNotes[static_cast<std::size_t>(bassString)]}}, bassNote};
    std::vector<int> notes{bassNote};
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const int string = bassString - 1 - static_cast<int>(index);
        const int note = bassNote + steps[index];
        const int fret = note - openNotes[static_cast<std::size_t>(string)];
        if (fret < 0 || fret > highestFret || note > highestNote)
            return std::nullopt;
        candidate.placements.push_back({string, fret});
        notes.push_back(note);
    }
    // This drops some inversions outright: a seventh of 11 next to the root at 12 leaves 1
    // semitone.
    for (std::size_t index = 1; index < notes.size(); ++index) {
        if (notes[index] - notes[index - 1] < closestNeighbours)
            return std::nullopt;
    }
    int lowestFretted = highestFret + 1, highestFretted = -1;
    candidate.lowestFret = highestFret + 1;
    for (const auto& placement : candidate.placements) {
        candidate.lowestFret = std::min(candidate.lowestFret, placement.fret);
        if (placement.fret > 0) {
            lowestFretted = std::min(lowestFretted, placement.fret);
            highestFretted = std::max(highestFretted, placement.fret);
        }
    }
    // Open strings cost no reach: frets 0, 5 and 7 give a stretch of 2. With all strings open
    // nothing was fretted, and the stretch is 0.
    candidate.stretch = highestFretted < 0 ? 0 : highestFretted - lowestFretted;
    if (candidate.stretch > widestStretch)
        return std::nullopt;
    return candidate;
}

} // namespace

std::vector<ChordPosition> findChordPositions(const std::set<int>& pitchClasses, int rootPitchClass,
                                              const std::vector<int>& openNotes)
{
    const int strings = static_cast<int>(openNotes.size());
    if (strings < 3)
        return {};
    std::optional<int> third, fifth, seventh;
    for (const int pitchClass : pitchClasses) {
        // Distances 0, 1, 2 and 5 fill no role, so the root need not be in the set. If two notes
        // fit one role, the later in the set's ascending order wins.
        const int distance = pitchClassOf(pitchClass - rootPitchClass);
        if (distance == 3 || distance == 4)
            third = distance;
        else if (distance >= 6 && distance <= 8)
            fifth = distance;
        else if (distance >= 9)
            seventh = distance;
    }
    if (!third || !fifth)
        return {};
    std::vector<Candidate> candidates;
    for (const auto& shape : shapes(*third, *fifth, seventh)) {
        std::vector<int> steps;
        // Offsets become relative to the bass note: 4 7 12 gives steps 3 and 8.
        for (std::size_t index = 1; index < shape.size(); ++index)
            steps.push_back(shape[index] - shape.front());
        const int stepCount = static_cast<int>(steps.size());
        // Four-note shapes need four strings, so a seventh chord on three strings yields nothing.
        if (stepCount >= strings)
            continue;
        const int bassPitchClass = pitchClassOf(shape.front() + rootPitchClass);
        for (int bassString = strings - 1; bassString >= stepCount; --bassString) {
            for (int fret = 0; fret <= highestFret; ++fret) {
                const int bassNote = openNotes[static_cast<std::size_t>(bassString)] + fret;
                if (bassNote > highestNote || pitchClassOf(bassNote) != bassPitchClass)
                    continue;
                if (auto candidate = place(steps, bassString, bassNote, openNotes))
                    candidates.push_back(std::move(*candidate));
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.bassNote != b.bassNote)
            return a.bassNote < b.bassNote;
        if (a.stretch != b.stretch)
            return a.stretch < b.stretch;
        return a.lowestFret < b.lowestFret;
    });
    std::vector<ChordPosition> positions;
    for (auto& candidate : candidates)
        positions.push_back({static_cast<int>(positions.size()) + 1, std::move(candidate.placements)});
    return positions;
}

double positionCentre(const ChordPosition& position)
{
    // Without placements minmax_element returns the end iterator, which must not be dereferenced.
    if (position.placements.empty())
        return 0.0;
    const auto [lowest, highest] =
        std::minmax_element(position.placements.begin(), position.placements.end(),
                            [](const FretPlacement& a, const FretPlacement& b) { return a.fret < b.fret; });
    return (lowest->fret + highest->fret) / 2.0;
}

} // namespace qv
