#pragma once

#include "BackingEditor/BarClipboard.h"
#include "BackingEditor/SongEditorSession.h"
#include "QuorvalenBacking/Editing/ChartBarEdits.h"
#include "QuorvalenBacking/Editing/SongDraft.h"

#include <QuorvalenBacking/Library/BackingPassage.h>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qv {

class BackingSongLibrary;

// Questions the editor asks the user. [main thread]
class SongEditorQuestions {
public:
    virtual ~SongEditorQuestions() = default;
    // Whether the session may load the saved song, dropping edits of its own.
    virtual bool replaceSessionEdits() = 0;
};

// The state and commands of one song editor window, without widgets. In library mode it
// edits a stored (or new) song and saves it to the library; in current mode it edits the
// song the session plays and applies chart and key edits to it, following the session while
// nothing is pending. Every chart command is one undoable edit of the draft on the chart as
// shown. [main thread]
class SongEditorController : public QObject {
    Q_OBJECT

public:
    enum class Mode { library, current };
    enum class Move { up, down, left, right };
    enum class ApplyOutcome {
        // The session took the draft's chart and key.
        applied,
        // The session already held them; the editor only took its song over.
        unchanged,
    };

    // The session playing the song, the library songs are saved in, and the window's own
    // helpers.
    struct Ports {
        SongEditorSession* session = nullptr;
        BackingSongLibrary* library = nullptr;
        SongEditorQuestions* questions = nullptr;
        BarClipboard* clipboard = nullptr;
        std::string untitled;
    };

    // The editor of the playing song.
    static std::unique_ptr<SongEditorController> forCurrentSong(Ports ports);
    // The editor of a stored song, or of a new blank one.
    static std::unique_ptr<SongEditorController>
    forLibrarySong(Ports ports, std::optional<BackingSong> stored, Timestamp now);

    Mode mode() const { return mode_; }
    const SongDraft& draft() const { return draft_; }
    std::int64_t selectedBar() const { return selectedBar_; }
    std::int64_t selectedBeat() const { return selectedBeat_; }
    void select(std::int64_t bar, std::int64_t beat);
    // Chooses a section for the section pane and puts the cursor on its first bar; the
    // choice holds while its label exists, whatever the cursor does.
    void selectBlock(const SectionBlock& block);
    // The section the pane shows: the chosen one, else the one holding the cursor, else the
    // first.
    std::optional<SectionBlock> selectedBlock() const;
    bool changedOutside() const { return changedOutside_; }

    bool hasPendingChanges() const;
    // The localisation key of the pending row's message; empty while nothing is pending.
    std::string pendingMessageKey() const;
    // The song's title as saved: the typed title, or the untitled text.
    std::string composedTitle() const { return draft_.composedSong().title; }
    // The title the window shows: the session's own (untrimmed) for the playing song, the
    // composed one for a library song; the untitled text when there is none.
    std::string shownTitle() const;
    // What the title field holds: the session's title for the playing song, else the typed one.
    std::string fieldTitle() const;
    void setTitle(std::string title);

    // Chart and key as the grid shows them; writing them is one undoable edit.
    ChordChart chart() const { return draft_.chart(); }
    void setChart(const ChordChart& shown);
    void setKey(const KeySignature& shown);
    // Every other song edit (style, tempo, sound…) through the draft.
    void editSong(const std::function<void(SongDraft&)>& change);

    // The guarded chart edit: on a copy of the shown chart, pruned and validated; false when
    // nothing was recorded.
    bool applyChartEdit(const std::function<void(ChordChart&)>& mutation);
    // The same for an edit at the cursor: nothing while the cursor names no bar.
    bool editChart(const std::function<void(ChordChart&)>& mutation);
    void copy();
    void cut();
    void paste();
    void deleteChord();
    void nudge(std::int64_t by);
    // Moves a bar one place earlier (-1) or later (+1); the cursor goes to the place it
    // was sent to.
    void moveBarByOne(std::int64_t bar, std::int64_t by);
    bool setMeter(const Meter& meter);
    void undo();
    void moveSelection(Move move);

    // Library mode: writes the song and tells the session; current mode: applies.
    bool save();
    ApplyOutcome applyToSession();
    // Runs when the session's chart or song changed (current mode only).
    void sessionChartChanged();
    void sessionTranspositionChanged(std::int64_t transposition);
    // The session's song as it would be stored now.

signals:
    void changed();

private:
    SongEditorController(Mode mode, Ports ports, SongDraft draft);
    void adoptSessionSong();
    void keepSelectionInChart();
    void publish();
    std::int64_t pulsesOf(std::int64_t bar) const;

    const Mode mode_;
    Ports ports_;
    SongDraft draft_;
    ChordChart baseline_;
    KeySignature baselineKey_;
    bool changedOutside_ = false;
    std::int64_t selectedBar_ = 0;
    std::int64_t selectedBeat_ = 0;
    std::optional<std::string> chosenSection_;
};

} // namespace qv
