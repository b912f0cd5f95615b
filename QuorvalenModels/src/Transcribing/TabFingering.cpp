/*
 * Chooses a string and fret for notes by a least-cost search over the sequence. `assign` lists the
 * positions that sound a note, carries the cheapest total from note to note, then walks back from
 * the cheapest ending. `refitPositions` and `completePositions` share `repaired`, which keeps
 * stored positions that sound and takes from the search just the ones it needs. A position's
 * string is an index into the tuning's open notes.
 */
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

namespace qv::TabFingering {

namespace {

constexpr int refitMaxFret = 24;
constexpr std::size_t noBack = std::numeric_limits<std::size_t>::max();

double localCost(const TabPosition& c, const Weights& weights)
{
    if (c.fret == 0) {
        return weights.openStringPenalty;
    }
    double cost = static_cast<double>(c.fret) * weights.fretHeight;
    if (c.fret > weights.highNeckThreshold) {
        cost += weights.highNeckPenalty;
    }
    return cost;
}

bool contains(const std::vector<TabPosition>& candidates, const TabPosition& position)
{
    return std::find(candidates.begin(), candidates.end(), position) != candidates.end();
}

// One step of the search: the candidates of a playable note with their costs.
struct Layer {
    // Index into the notes passed in. Layers skip rests and unplayable notes, so it can run ahead
    // of the layer number.
    std::size_t noteIndex = 0;
    std::vector<TabPosition> candidates;
    std::vector<double> cost;
    // For each candidate, the index of its cheapest predecessor in the previous layer; noBack in
    // the first layer.
    std::vector<std::size_t> back;
    // Fret at which the hand rests once the candidate is played; 0 until something has been
    // fretted.
    std::vector<std::int64_t> hand;
};

double transitionCost(const TabPosition& c, const TabPosition& previous, std::int64_t previousHand,
                      bool linked, NoteLink link, const Weights& weights)
{
    double t = 0;
    if (c.fret >= 1 && previousHand >= 1) {
        // Movement within the span is free. With a span of 4, going from hand 3 to fret 9 leaves 6
        // - 4 = 2 frets to pay for.
        const std::int64_t shift = std::llabs(c.fret - previousHand) - weights.handSpan;
        t += static_cast<double>(std::max<std::int64_t>(0, shift)) * weights.handMovement;
    }
    if (linked) {
        const bool slide = link == NoteLink::slide || link == NoteLink::shiftSlide;
        // A linked note is charged for leaving its string, and a slide also for starting or ending
        // on an open one; the penalty is added once even if both apply.
        if (c.string != previous.string || (slide && (c.fret == 0 || previous.fret == 0))) {
            t += weights.linkedStringChange;
        }
    }
    return t;
}

bool hasWrongGrace(const TranscribedNote& note, const std::vector<int>& open)
{
    const auto& grace = note.grace();
    return grace && grace->position() && !sounds(*grace->position(), grace->midiNote(), open);
}

// Positions for the notes that `needsPosition` selects, chosen with every sounding stored
// position pinned; grace notes with a wrong position lose it first.
template <typename NeedsPosition>
std::vector<TranscribedNote> repaired(const std::vector<TranscribedNote>& notes, const Tuning& tuning,
                                      NeedsPosition needsPosition)
{
    const std::vector<int> open = tuning.openNotes();
    std::vector<TranscribedNote> result = notes;
    for (TranscribedNote& note : result) {
        if (hasWrongGrace(note, open)) {
            const GraceNote& grace = *note.grace();
            note = note.withGrace(GraceNote(grace.midiNote(), std::nullopt, grace.link(), grace.isMuted()));
        }
    }
    std::vector<std::size_t> targets;
    std::map<std::size_t, TabPosition> pins;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const TranscribedNote& note = result[i];
        if (note.isRest()) {
            continue;
        }
        if (note.position() && sounds(*note.position(), note.midiNote(), open)) {
            // A stored position above refitMaxFret still lands here. The search cannot honour that
            // pin, as the position is not among its candidates, but the note keeps it because it
            // is not a target.
            pins.emplace(i, *note.position());
        } else if (needsPosition(note)) {
            targets.push_back(i);
        }
    }
    if (targets.empty()) {
        return result;
    }
    const Result fingering = assign(result, tuning, refitMaxFret, Weights::standard(), pins);
    for (std::size_t i : targets) {
        // A target that no string can play within the fret limit gets an empty position here.
        result[i] = result[i].withPosition(fingering.positions[i]);
    }
    return result;
}

} // namespace

const Weights& Weights::standard()
{
    static const Weights weights{};
    return weights;
}

bool sounds(const TabPosition& position, std::int64_t midiNote, const std::vector<int>& openNotes)
{
    return position.string >= 0 && position.string < static_cast<std::int64_t>(openNotes.size())
           && position.fret >= 0
           && openNotes[static_cast<std::size_t>(position.string)] + position.fret == midiNote;
}

std::vector<TabPosition> fretPositions(const Tuning& tuning, std::int64_t midiNote, int maxFret)
{
    std::vector<TabPosition> positions;
    const std::vector<int> open = tuning.openNotes();
    for (std::size_t s = 0; s < open.size(); ++s) {
        // With open notes 43, 38, 33, 28 and a limit of 12, note 45 gives frets 2, 7 and 12 on
        // strings 0 to 2; fret 17 on string 3 is left out.
        const std::int64_t fret = midiNote - open[s];
        if (fret >= 0 && fret <= maxFret) {
            positions.push_back({static_cast<std::int64_t>(s), fret});
        }
    }
    return positions;
}

Result assign(const std::vector<TranscribedNote>& notes, const Tuning& tuning, int maxFret,
              const Weights& weights, const std::map<std::size_t, TabPosition>& pinned)
{
    Result result;
    result.positions.assign(notes.size(), std::nullopt);
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TranscribedNote& note = notes[i];
        if (note.isRest()) {
            continue;
        }
        std::vector<TabPosition> candidates = fretPositions(tuning, note.midiNote(), maxFret);
        // A stored position that sounds within the limit leaves no choice. A different pin then
        // has no effect, since it is no longer among the candidates.
        if (note.position() && contains(candidates, *note.position())) {
            candidates = {*note.position()};
        }
        const auto pin = pinned.find(i);
        if (pin != pinned.end() && contains(candidates, pin->second)) {
            candidates = {pin->second};
        }
        if (candidates.empty()) {
            result.unplayableIndices.push_back(i);
            continue;
        }
        layers.push_back({i, std::move(candidates), {}, {}, {}});
    }
    if (layers.empty()) {
        return result;
    }
    const std::set<std::size_t> linked = linkedNoteIndices(notes);
    for (std::size_t k = 0; k < layers.size(); ++k) {
        Layer& layer = layers[k];
        const std::size_t n = layer.candidates.size();
        layer.cost.assign(n, 0);
        layer.back.assign(n, noBack);
        layer.hand.assign(n, 0);
        const Layer* previous = k > 0 ? &layers[k - 1] : nullptr;
        // A rest or unplayable note in between breaks the link, as the two indices are then not
        // adjacent.
        const bool isLinked =
            previous && linked.contains(layer.noteIndex) && previous->noteIndex + 1 == layer.noteIndex;
        const NoteLink link = notes[layer.noteIndex].link();
        for (std::size_t c = 0; c < n; ++c) {
            const TabPosition& candidate = layer.candidates[c];
            double best = 0;
            if (previous) {
                best = std::numeric_limits<double>::infinity();
                for (std::size_t p = 0; p < previous->candidates.size(); ++p) {
                    const double t = previous->cost[p]
                                     + transitionCost(candidate, previous->candidates[p], previous->hand[p],
                                                      isLinked, link, weights);
                    if (t < best) {
                        best = t;
                        layer.back[c] = p;
                    }
                }
            }
            layer.cost[c] = localCost(candidate, weights) + best;
            // An open string leaves the hand where the chosen predecessor had it: after frets 7
            // and 0, fret 8 is measured from 7 instead of counting as a free move.
            layer.hand[c] = candidate.fret > 0 || layer.back[c] == noBack ? candidate.fret
                                                                          : previous->hand[layer.back[c]];
        }
    }
    const Layer& last = layers.back();
    std::size_t chosen =
        static_cast<std::size_t>(std::min_element(last.cost.begin(), last.cost.end()) - last.cost.begin());
    // Walks from the last layer to the first. `chosen` becomes noBack after the first layer, when
    // the loop ends without using it.
    for (std::size_t k = layers.size(); k-- > 0;) {
        result.positions[layers[k].noteIndex] = layers[k].candidates[chosen];
        chosen = layers[k].back[chosen];
    }
    return result;
}

// Notes that have no position stay without one, unlike in `completePositions`; a new one goes to
// notes whose stored position does not sound.
std::vector<TranscribedNote> refitPositions(const std::vector<TranscribedNote>& notes, const Tuning& tuning)
{
    return repaired(notes, tuning, [](const TranscribedNote& note) { return note.position().has_value(); });
}

std::vector<TranscribedNote> completePositions(const std::vector<TranscribedNote>& notes,
                                               const Tuning& tuning)
{
    return repaired(notes, tuning, [](const TranscribedNote&) { return true; });
}

} // namespace qv::TabFingering
