#pragma once

#include <QObject>

#include <QuorvalenBacking/Chart/ChordChart.h>
#include <QuorvalenBacking/Keys/KeysInstrument.h>
#include <QuorvalenBacking/Percussion/BackingSound.h>
#include <QuorvalenModels/Storage/Uuid.h>

#include <optional>

namespace qv {

class BackingSession;
class SongEditorController;

// Keeps a private session in step with a library song's draft, so that the sound panel and
// the song's own bass line can edit a song that does not play: the copy takes the draft's
// song, and its sound, keys and bass line changes come back as undoable edits of the draft. Each side
// compares before it writes, so a change travels once and stops. [main thread]
class SoundCopyLink : public QObject {
    Q_OBJECT

public:
    SoundCopyLink(SongEditorController& controller, BackingSession& copy, QObject* parent = nullptr);

    // Loads the draft's song into the copy: run each time the sound pane is shown.
    void load();

private:
    void copyChanged();
    void draftChanged();

    SongEditorController& controller_;
    BackingSession& copy_;
    // The draft's chart the copy holds: a new chart reloads the copy.
    ChordChart loadedChart_;
    // The copy's sound and keys as last seen: only a change of them is the panel's edit.
    BackingSound seenSound_;
    BackingResources::Keys seenKeys_ = BackingResources::Keys::piano;
    std::optional<Uuid> seenLine_;
    bool loading_ = false;
};

} // namespace qv
