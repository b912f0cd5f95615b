#pragma once

#include "Transcription/NoteCorrections.h"

#include <QObject>

#include <optional>
#include <vector>

namespace qv {

// The user's corrections of a transcription, by note identifier, as a screen edits them:
// each kind of correction is published on its own. [main thread] for every function.
class TranscriptionEdits : public QObject {
    Q_OBJECT
    Q_PROPERTY(qv::NoteCorrections::PinnedPositions pinnedPositions READ pinnedPositions NOTIFY
                   pinnedPositionsChanged)
    Q_PROPERTY(
        qv::NoteCorrections::PitchOverrides pitchOverrides READ pitchOverrides NOTIFY pitchOverridesChanged)
    Q_PROPERTY(qv::NoteCorrections::Removed removed READ removed NOTIFY removedChanged)
    Q_PROPERTY(
        qv::NoteCorrections::MutedOverrides mutedOverrides READ mutedOverrides NOTIFY mutedOverridesChanged)
    Q_PROPERTY(
        qv::NoteCorrections::LinkOverrides linkOverrides READ linkOverrides NOTIFY linkOverridesChanged)
    Q_PROPERTY(std::vector<qv::TranscribedNote> added READ added NOTIFY addedChanged)

public:
    explicit TranscriptionEdits(QObject* parent = nullptr);

    const NoteCorrections::PinnedPositions& pinnedPositions() const { return corrections_.pinnedPositions; }
    const NoteCorrections::PitchOverrides& pitchOverrides() const { return corrections_.pitchOverrides; }
    const NoteCorrections::Removed& removed() const { return corrections_.removed; }
    const NoteCorrections::MutedOverrides& mutedOverrides() const { return corrections_.mutedOverrides; }
    const NoteCorrections::LinkOverrides& linkOverrides() const { return corrections_.linkOverrides; }
    const std::vector<TranscribedNote>& added() const { return corrections_.added; }
    const NoteCorrections& corrections() const { return corrections_; }

    // None clears the user's choice for the note.
    void setPinnedPosition(const Uuid& id, std::optional<TabPosition> position);
    void setPitchOverride(const Uuid& id, std::optional<std::int64_t> midiNote);
    void setMutedOverride(const Uuid& id, std::optional<bool> isMuted);
    void setLinkOverride(const Uuid& id, std::optional<NoteLink> link);
    void addNote(const TranscribedNote& note);
    // A note the user added is forgotten; a transcribed one is marked removed.
    void removeNote(const Uuid& id);
    // Brings back a transcribed note that was removed.
    void restoreNote(const Uuid& id);
    // Forgets every correction, as for a new take.
    void clear();

    // `notes` with the corrections applied (see applyCorrections).
    std::vector<TranscribedNote> applied(const std::vector<TranscribedNote>& notes) const;

signals:
    void pinnedPositionsChanged();
    void pitchOverridesChanged();
    void removedChanged();
    void mutedOverridesChanged();
    void linkOverridesChanged();
    void addedChanged();

private:
    NoteCorrections corrections_;
};

} // namespace qv
