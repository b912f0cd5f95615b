/*
 * Joins detected and added notes into one list ordered by onset, rebuilding each from a copy of
 * its fields with the corrections found under its identifier. The inputs are left as they were.
 */
#include "Transcription/NoteCorrections.h"

#include <algorithm>

namespace qv {

namespace {

template <typename Map> auto correctionFor(const Map& map, const Uuid& id) -> const typename Map::mapped_type*
{
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

TranscribedNote correctedNote(const TranscribedNote& note, const NoteCorrections& corrections)
{
    TranscribedNote::Fields fields = note.fields();
    // With 43 chosen for a note detected at 40 and 12 cents, the result is 43 with 0 cents and no
    // position. Choosing the detected pitch itself changes nothing, so cents and position stay.
    if (const auto* pitch = correctionFor(corrections.pitchOverrides, note.id());
        pitch && *pitch != fields.midiNote) {
        fields.midiNote = *pitch;
        fields.cents = 0;
        fields.position.reset();
    }
    // Comes after the pitch step, whose reset would otherwise wipe the pinned position.
    if (const auto* position = correctionFor(corrections.pinnedPositions, note.id()))
        fields.position = *position;
    if (const auto* muted = correctionFor(corrections.mutedOverrides, note.id()))
        fields.isMuted = *muted;
    if (const auto* link = correctionFor(corrections.linkOverrides, note.id()))
        fields.link = *link;
    return TranscribedNote(std::move(fields));
}

} // namespace

std::vector<TranscribedNote> applyCorrections(const std::vector<TranscribedNote>& notes,
                                              const NoteCorrections& corrections)
{
    std::vector<TranscribedNote> result;
    result.reserve(notes.size() + corrections.added.size());
    for (const auto* list : {&notes, &corrections.added}) {
        for (const TranscribedNote& note : *list) {
            if (!corrections.removed.contains(note.id()))
                result.push_back(correctedNote(note, corrections));
        }
    }
    // At equal onsets the transcribed notes come before the added ones, in list order.
    std::stable_sort(result.begin(), result.end(), [](const TranscribedNote& a, const TranscribedNote& b) {
        return a.onset() < b.onset();
    });
    return result;
}

} // namespace qv
