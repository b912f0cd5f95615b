/*
 * Holds one set of corrections and signals each kind separately, and for the keyed kinds only when
 * the stored value really changes. The setters share one helper that reports whether its map
 * changed, while added notes live in a list of their own. Applying the corrections changes neither
 * them nor the notes passed in, so it can be repeated on a newer list, where they match by
 * identifier.
 */
#include "Transcription/TranscriptionEdits.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// Sets or, with none, erases the note's entry; true when the map changed.
template <typename Map>
bool assignCorrection(Map& map, const Uuid& id, const std::optional<typename Map::mapped_type>& value)
{
    if (!value)
        return map.erase(id) > 0;
    // Leaves an existing entry untouched and returns it, so one lookup serves both the insertion
    // and the comparison that avoids a needless signal.
    const auto [entry, inserted] = map.try_emplace(id, *value);
    if (inserted)
        return true;
    if (entry->second == *value)
        return false;
    entry->second = *value;
    return true;
}

} // namespace

TranscriptionEdits::TranscriptionEdits(QObject* parent) : QObject(parent) {}

void TranscriptionEdits::setPinnedPosition(const Uuid& id, std::optional<TabPosition> position)
{
    if (assignCorrection(corrections_.pinnedPositions, id, position))
        emit pinnedPositionsChanged();
}

void TranscriptionEdits::setPitchOverride(const Uuid& id, std::optional<std::int64_t> midiNote)
{
    if (assignCorrection(corrections_.pitchOverrides, id, midiNote))
        emit pitchOverridesChanged();
}

void TranscriptionEdits::setMutedOverride(const Uuid& id, std::optional<bool> isMuted)
{
    if (assignCorrection(corrections_.mutedOverrides, id, isMuted))
        emit mutedOverridesChanged();
}

void TranscriptionEdits::setLinkOverride(const Uuid& id, std::optional<NoteLink> link)
{
    if (assignCorrection(corrections_.linkOverrides, id, link))
        emit linkOverridesChanged();
}

// Signals on every call, as the list is not searched for the same identifier.
void TranscriptionEdits::addNote(const TranscribedNote& note)
{
    corrections_.added.push_back(note);
    emit addedChanged();
}

void TranscriptionEdits::removeNote(const Uuid& id)
{
    auto& added = corrections_.added;
    const auto own =
        std::find_if(added.begin(), added.end(), [&](const auto& note) { return note.id() == id; });
    // An added note is erased outright, so restoreNote cannot bring it back. Any other identifier
    // is only marked, and marking it twice signals once.
    if (own != added.end()) {
        added.erase(own);
        emit addedChanged();
    } else if (corrections_.removed.insert(id).second) {
        emit removedChanged();
    }
}

void TranscriptionEdits::restoreNote(const Uuid& id)
{
    if (corrections_.removed.erase(id) > 0)
        emit removedChanged();
}

void TranscriptionEdits::clear()
{
    // Everything is emptied before the first signal, so a listener that reads another kind never
    // sees a leftover of the old take. The old set then tells which kinds held something and need
    // a signal.
    NoteCorrections old = std::exchange(corrections_, {});
    if (!old.pinnedPositions.empty())
        emit pinnedPositionsChanged();
    if (!old.pitchOverrides.empty())
        emit pitchOverridesChanged();
    if (!old.removed.empty())
        emit removedChanged();
    if (!old.mutedOverrides.empty())
        emit mutedOverridesChanged();
    if (!old.linkOverrides.empty())
        emit linkOverridesChanged();
    if (!old.added.empty())
        emit addedChanged();
}

std::vector<TranscribedNote> TranscriptionEdits::applied(const std::vector<TranscribedNote>& notes) const
{
    return applyCorrections(notes, corrections_);
}

} // namespace qv
