/*
 * Applies articulations, links, techniques, bends, grace notes and dynamics to the selected notes.
 * Each setter turns the selection of ids into ascending note indices without rests and hands them
 * to rewrite with a function that builds the changed note. Rewrite records history and stamps only
 * if at least one note is to be replaced, so setting a value that is already there leaves no undo
 * step. Onsets, durations and the cursor are not touched.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include <algorithm>

namespace qv {

std::vector<std::size_t> ScoreDraft::selectedNotes(const std::set<Uuid>& selection) const
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        if (selection.contains(score.notes[i].id()) && !score.notes[i].isRest()) {
            indices.push_back(i);
        }
    }
    return indices;
}

// `change` returns the new note, or nothing to leave that note alone. All results are collected
// before the score is modified, so the snapshot taken in between still shows the old state. The
// indices must be valid for score.notes.
template <typename Change> bool ScoreDraft::rewrite(const std::vector<std::size_t>& indices, Change change)
{
    std::vector<std::pair<std::size_t, TranscribedNote>> changed;
    for (std::size_t i : indices) {
        if (auto note = change(score.notes[i])) {
            changed.emplace_back(i, std::move(*note));
        }
    }
    if (changed.empty()) {
        return false;
    }
    recordHistory();
    for (auto& [i, note] : changed) {
        score.notes[i] = std::move(note);
    }
    stamp();
    return true;
}

void ScoreDraft::setArticulation(const Articulation& articulation, const std::set<Uuid>& selection)
{
    const auto indices = selectedNotes(selection);
    // The function passed below returns a note for every index, so rewrite alone would record an
    // undo step even when nothing differs.
    const bool differs = std::any_of(indices.begin(), indices.end(), [&](std::size_t i) {
        return score.notes[i].articulation() != articulation;
    });
    if (differs) {
        rewrite(indices, [&](const TranscribedNote& note) {
            return std::optional(note.withArticulation(articulation));
        });
    }
}

// Picks the notes that are to carry a link. With several notes selected, only those whose direct
// predecessor in the list is selected too are taken: indices 2, 3, 4 and 7 give 3 and 4. A single
// selected note is taken as it is, and `all` skips the neighbour test.
std::vector<std::size_t> ScoreDraft::linkTargets(const std::set<Uuid>& selection,
                                                 const std::vector<TranscribedNote>& notes, bool all)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (selection.contains(notes[i].id()) && !notes[i].isRest()) {
            found.push_back(i);
        }
    }
    if (all || found.size() <= 1) {
        return found;
    }
    std::vector<std::size_t> targets;
    for (std::size_t i : found) {
        // The binary search relies on `found` being ascending, which the loop above ensures; the
        // test for 0 keeps `i - 1` from wrapping round.
        if (i > 0 && std::binary_search(found.begin(), found.end(), i - 1)) {
            targets.push_back(i);
        }
    }
    return targets;
}

void ScoreDraft::setLink(NoteLink link, const std::set<Uuid>& selection)
{
    // Removing links reaches every selected note, including the first of a run, which setting a
    // link would pass over.
    const auto targets = linkTargets(selection, score.notes, link == NoteLink::none);
    const bool differs = std::any_of(targets.begin(), targets.end(),
                                     [&](std::size_t i) { return score.notes[i].link() != link; });
    if (differs) {
        rewrite(targets, [&](const TranscribedNote& note) { return std::optional(note.withLink(link)); });
    }
}

void ScoreDraft::setTechnique(PlayingTechniques techniques, bool on, const std::set<Uuid>& selection)
{
    // Techniques that cannot sound together: adding one takes its partner away.
    rewrite(selectedNotes(selection), [&](const TranscribedNote& note) -> std::optional<TranscribedNote> {
        const PlayingTechniques updated = note.techniques().setting(techniques, on);
        return updated != note.techniques() ? std::optional(note.withTechniques(updated)) : std::nullopt;
    });
}

void ScoreDraft::setBend(const std::optional<Bend>& bend, const std::set<Uuid>& selection)
{
    rewrite(selectedNotes(selection), [&](const TranscribedNote& note) {
        return note.bend() != bend ? std::optional(note.withBend(bend)) : std::nullopt;
    });
}

void ScoreDraft::setGrace(std::int64_t offset, bool remove, NoteLink link, const std::set<Uuid>& selection)
{
    rewrite(selectedNotes(selection), [&](const TranscribedNote& note) -> std::optional<TranscribedNote> {
        // Removal ignores offset and link, and notes without a grace note are passed over.
        if (remove) {
            return note.grace() ? std::optional(note.withGrace(std::nullopt)) : std::nullopt;
        }
        std::optional<TabPosition> position;
        if (note.position()) {
            // A grace below the open string cannot be fretted: that note goes without one.
            position = TabPosition{note.position()->string, note.position()->fret + offset};
            if (position->fret < 0) {
                return std::nullopt;
            }
        }
        // The grace note's own constructor stores a shift slide as a plain slide.
        const GraceNote grace(note.midiNote() + offset, position, link, false);
        return note.grace() != grace ? std::optional(note.withGrace(grace)) : std::nullopt;
    });
}

void ScoreDraft::setDynamic(const std::optional<Dynamic>& dynamic, const std::set<Uuid>& selection)
{
    const auto indices = selectedNotes(selection);
    if (indices.empty()) {
        return;
    }
    // Only the first selected note in list order receives the dynamic. The empty check above must
    // come first, since front() needs an element.
    rewrite({indices.front()}, [&](const TranscribedNote& note) {
        return note.dynamic() != dynamic ? std::optional(note.withDynamic(dynamic)) : std::nullopt;
    });
}

} // namespace qv
