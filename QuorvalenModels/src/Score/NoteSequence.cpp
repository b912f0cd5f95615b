/*
 * Works out what a note means among its neighbours: the dynamic in force, whether it is linked to
 * the note before, and when its grace note sounds. No state is kept between calls, and apart from
 * the in-place sort the functions leave their input alone. Links and repeated dynamics are judged
 * in vector order, so those functions expect notes sorted by onset, while effectiveDynamics does
 * its own ordering.
 */
#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <numeric>

namespace qv {

// With no mark at all every entry stays empty. Once there is one, notes ahead of the first mark
// count as mf: none, p, none gives mf, p, p.
std::vector<std::optional<Dynamic>> effectiveDynamics(const std::vector<TranscribedNote>& notes)
{
    std::vector<std::optional<Dynamic>> result(notes.size());
    const bool anyMark =
        std::any_of(notes.begin(), notes.end(), [](const auto& note) { return note.dynamic(); });
    if (!anyMark) {
        return result;
    }
    // Sorting indices leaves each result at its note's input position; stability lets notes with
    // equal onsets pass the dynamic on in input order.
    std::vector<std::size_t> order(notes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return notes[a].onset() < notes[b].onset(); });
    Dynamic running = Dynamic::mf;
    for (std::size_t index : order) {
        running = notes[index].dynamic().value_or(running);
        result[index] = running;
    }
    return result;
}

std::vector<TranscribedNote> removingRepeatedDynamics(const std::vector<TranscribedNote>& notes)
{
    std::vector<TranscribedNote> result;
    result.reserve(notes.size());
    std::optional<Dynamic> current;
    for (const TranscribedNote& note : notes) {
        // Marks p, none, p, f become p, none, none, f: an unmarked note does not reset current.
        if (note.dynamic() && note.dynamic() == current) {
            result.push_back(note.withDynamic(std::nullopt));
            continue;
        }
        if (note.dynamic()) {
            current = note.dynamic();
        }
        result.push_back(note);
    }
    return result;
}

std::optional<TranscribedNote> playedGraceNote(const TranscribedNote& note, double secondsPerBeat)
{
    if (note.isRest() || !note.grace()) {
        return std::nullopt;
    }
    const GraceNote& grace = *note.grace();
    const double length = GraceNote::playedDuration(secondsPerBeat);
    TranscribedNote::Fields f;
    f.id = note.id();
    f.midiNote = grace.midiNote();
    f.cents = note.cents();
    // The grace note sounds ahead of its main note and ends at that note's onset: with an onset of
    // 2.0 and a length of 0.1 it starts at 1.9.
    f.onset = note.onset() - length;
    f.duration = length;
    f.velocity = note.velocity();
    f.confidence = note.confidence();
    f.isMuted = grace.isMuted();
    f.position = grace.position();
    f.dynamic = note.dynamic();
    return TranscribedNote(std::move(f));
}

// A stored link counts only between two unmuted, sounding notes of different pitch. Index 0 and
// indices past the end are allowed and give false.
bool isLinkedToPrevious(std::size_t index, const std::vector<TranscribedNote>& notes)
{
    if (index == 0 || index >= notes.size()) {
        return false;
    }
    const TranscribedNote& note = notes[index];
    const TranscribedNote& previous = notes[index - 1];
    return note.link() != NoteLink::none && !note.isRest() && !previous.isRest() && !note.isMuted()
           && !previous.isMuted() && note.midiNote() != previous.midiNote();
}

std::set<std::size_t> linkedNoteIndices(const std::vector<TranscribedNote>& notes)
{
    std::set<std::size_t> indices;
    for (std::size_t i = 1; i < notes.size(); ++i) {
        if (isLinkedToPrevious(i, notes)) {
            indices.insert(i);
        }
    }
    return indices;
}

void sortNotesByOnset(std::vector<TranscribedNote>& notes)
{
    const auto earlier = [](const TranscribedNote& a, const TranscribedNote& b) {
        return a.onset() < b.onset();
    };
    // Notes read from a document are nearly always in order already; checking is cheaper
    // than moving every note through the merge.
    if (!std::is_sorted(notes.begin(), notes.end(), earlier)) {
        std::stable_sort(notes.begin(), notes.end(), earlier);
    }
}

} // namespace qv
