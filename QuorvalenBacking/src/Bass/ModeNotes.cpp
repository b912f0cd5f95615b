/*
 * Chooses the pitches for the arpeggio and scale modes, given how many notes a segment's rhythm
 * needs. arpeggioNotes repeats an up-and-down cycle built afresh for each chord, while scaleNotes
 * walks through the scale notes in the register and carries its direction from chord to chord in
 * ModeState. It reads the state's reference as the previous note but does not write it, so the
 * caller decides where the next segment's walk starts.
 */
#include "ModeNotes.h"

#include "QuorvalenBacking/Bass/BassLine.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qv {
namespace {

std::vector<std::int64_t> arpeggioCycle(const ChordTones& tones, std::int64_t reference)
{
    std::vector<int> pitchClasses;
    for (const auto& interval : {std::optional<int>{0}, tones.third, tones.fifth, tones.seventh}) {
        const int pitchClass = interval ? tones.pitchClass(*interval) : -1;
        if (interval
            && std::find(pitchClasses.begin(), pitchClasses.end(), pitchClass) == pitchClasses.end()) {
            pitchClasses.push_back(pitchClass);
        }
    }
    // The cycle starts on the sounding bass: pitch classes 0, 4, 7 over bass 4 become 4, 7, 0. A
    // bass outside the chord is put in front.
    const auto bass = std::find(pitchClasses.begin(), pitchClasses.end(), tones.bass);
    if (bass == pitchClasses.end()) {
        pitchClasses.insert(pitchClasses.begin(), tones.bass);
    } else {
        std::rotate(pitchClasses.begin(), bass, pitchClasses.end());
    }
    std::vector<std::int64_t> notes{BassLine::nearestNote(tones.bass, reference)};
    for (std::size_t k = 1; k < pitchClasses.size(); ++k) {
        // Each tone goes to its next position above the last one. From 40, pitch class 7 is a step
        // of 3 to 43, and pitch class 0 is then a step of 5 to 48.
        const std::int64_t step = ((pitchClasses[k] - notes.back()) % 12 + 12) % 12;
        notes.push_back(notes.back() + (step == 0 ? 12 : step));
    }
    // Short chords are topped with the octave of their first note, so 40, 43, 48 gains 52. It also
    // guarantees two notes, which the size() - 2 below needs.
    if (notes.size() <= 3) {
        notes.push_back(notes.front() + 12);
    }
    // Moving every note together keeps the rising shape; the folding below then handles single
    // notes still out of range. A first note of 40 may drop to 28, but 39 may not drop to 27.
    if (notes.back() > BassLine::highestNote && notes.front() - 12 > 27) {
        for (std::int64_t& note : notes) {
            note -= 12;
        }
    }
    for (std::int64_t& note : notes) {
        note = BassLine::foldIntoRegister(note);
    }
    // Adds the way down without either end, so repeating the cycle does not double a note: 40, 43,
    // 48, 52 continues 48, 43 and then starts again at 40.
    for (std::size_t k = notes.size() - 2; k >= 1; --k) {
        notes.push_back(notes[k]);
    }
    return notes;
}

std::vector<std::int64_t> scaleCandidates(const BassModeRun& run, const ChordTones& tones)
{
    std::vector<int> pitchClasses;
    const auto user = run.scales ? run.scales->find(tones.symbol) : BassScales::const_iterator{};
    // The iterator is compared only if the run has scales. An empty user scale counts as none, and
    // the chord's own scale is used.
    if (run.scales && user != run.scales->end() && !user->second.empty()) {
        pitchClasses.assign(user->second.begin(), user->second.end());
    } else {
        for (const int interval : tones.scaleIntervals()) {
            pitchClasses.push_back(tones.pitchClass(interval));
        }
    }
    std::vector<std::int64_t> notes;
    // Rising order is required by the binary searches in scaleStep.
    for (std::int64_t note = BassLine::lowestNote; note <= BassLine::highestNote; ++note) {
        if (std::find(pitchClasses.begin(), pitchClasses.end(), note % 12) != pitchClasses.end()) {
            notes.push_back(note);
        }
    }
    return notes;
}

/// The next scale note from `previous` in the run's direction, turning where the register ends.
std::int64_t scaleStep(const std::vector<std::int64_t>& candidates, std::int64_t previous, bool& up)
{
    // Both searches are strict, and `previous` need not be in the scale, as after a chord change:
    // from 34 in 33, 35, 36 the step is 35 going up and 33 going down.
    const auto above = std::upper_bound(candidates.begin(), candidates.end(), previous);
    const auto below = std::lower_bound(candidates.begin(), candidates.end(), previous);
    const bool hasAbove = above != candidates.end();
    const bool hasBelow = below != candidates.begin();
    if (up ? hasAbove : hasBelow) {
        return up ? *above : *std::prev(below);
    }
    // `up` refers to the run's state, so the turn also holds for later segments.
    up = !up;
    if (up ? hasAbove : hasBelow) {
        return up ? *above : *std::prev(below);
    }
    // Reached when the one candidate equals `previous`, which is then repeated.
    return up ? candidates.back() : candidates.front();
}

} // namespace

std::vector<std::int64_t> arpeggioNotes(const ChordTones& tones, std::int64_t reference, std::size_t count)
{
    const std::vector<std::int64_t> cycle = arpeggioCycle(tones, reference);
    std::vector<std::int64_t> notes;
    for (std::size_t k = 0; k < count; ++k) {
        notes.push_back(cycle[k % cycle.size()]);
    }
    return notes;
}

std::vector<std::int64_t> scaleNotes(const BassModeRun& run, const SegmentRhythm& rhythm, ModeState& state)
{
    const std::size_t count = rhythm.events.size();
    const std::vector<std::int64_t> candidates = scaleCandidates(run, rhythm.tones);
    if (candidates.empty()) {
        return std::vector<std::int64_t>(count, BassLine::foldIntoRegister(rhythm.tones.bass));
    }
    std::vector<std::int64_t> notes;
    std::int64_t previous = state.reference;
    if (!state.scaleStarted) {
        const std::int64_t near = BassLine::nearestNote(rhythm.tones.bass, 33);
        // On a tie the lower note wins, since min_element keeps the first of equals.
        previous =
            *std::min_element(candidates.begin(), candidates.end(), [near](std::int64_t a, std::int64_t b) {
                return std::llabs(a - near) < std::llabs(b - near);
            });
        notes.push_back(previous);
        state.scaleStarted = true;
    }
    while (notes.size() < count) {
        previous = scaleStep(candidates, previous, state.scaleUp);
        notes.push_back(previous);
    }
    return notes;
}

} // namespace qv
