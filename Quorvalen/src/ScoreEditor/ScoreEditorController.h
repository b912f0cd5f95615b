#pragma once

#include "ScorePlayer/ScorePlayback.h"
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Menus/FocusedValues.h"

#include "QuorvalenModels/Draft/ScoreDraft.h"
#include "QuorvalenModels/Engraving/ScoreSystem.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace qv {

class ScoreClipboard;
class ScoreLibrary;
class ScorePlayerControl;

// The state and the decisions of one score editor, without any widget: the draft with
// its cursor and history, the note and measure selections, the transport, the refusals
// and drags of the canvas, and what was last saved. Every edit is one draft operation,
// one undo step and one `changed` signal; the window and the canvas only read the state
// and call these operations. [main thread]
class ScoreEditorController : public QObject {
    Q_OBJECT

public:
    // Where a note drag on the canvas began.
    struct DragOrigin {
        Uuid id;
        std::int64_t step = 0;
        std::optional<std::int64_t> string;
        QPointF start;
    };

    // A named action offered to assistive technologies.
    struct SpokenAction {
        QString name;
        std::function<void()> perform;
    };

    // The frets of the entry neck, and of the fingering that places its marks.
    static constexpr int neckFrets = 24;

    struct Services {
        ScoreLibrary& library;
        ScoreClipboard& clipboard;
        ScorePlayerControl* player = nullptr; // none: playback does nothing
    };

    // An editor on `score`, or on a new empty score with `newID` (a fresh id when none);
    // a new score asks for its strings first when `askForStrings` is set.
    ScoreEditorController(Services services, std::optional<Score> score, std::optional<Uuid> newID,
                          std::set<Uuid> selection, bool askForStrings, bool toolWindows,
                          QObject* parent = nullptr);

    // The state.
    const ScoreDraft& draft() const { return draft_; }
    const Score& score() const { return draft_.score; }
    const std::set<Uuid>& selection() const { return selection_; }
    const std::optional<MeasureRange>& measureSelection() const { return measureSelection_; }
    const ScorePlayback& transport() const { return transport_; }
    const std::optional<ScoreDraft::TupletRefusal>& groupRefusal() const { return groupRefusal_; }
    const std::optional<QString>& moveRefusal() const { return moveRefusal_; }
    const std::optional<DragOrigin>& dragging() const { return dragging_; }
    bool draggingMarker() const { return draggingMarker_; }
    const std::optional<std::int64_t>& savedRevision() const { return savedRevision_; }
    std::int64_t entryString() const { return entryString_; }
    bool choosingStrings() const { return choosingStrings_; }
    bool toolWindows() const { return toolWindows_; }
    bool isPlaying() const;
    // The shared player plays this editor's score (not another window's).
    bool isPlayingThisScore() const;
    ScoreLibrary& library() const { return library_; }
    ScoreClipboard& clipboard() const { return clipboard_; }
    // The failure of the last save or rename, until the next operation succeeds.
    const std::optional<QString>& errorText() const { return errorText_; }
    // The score was in the library and has left it (deleted elsewhere): the editor keeps
    // its draft, and saving writes it back as a new entry.
    bool hasLeftLibrary() const { return leftLibrary_; }

    // Derived values.
    const TranscribedNote* singleSelectedNote() const;
    std::int64_t measureAt(double time) const;
    std::int64_t measureCount() const;
    std::set<Uuid> notesInMeasures(MeasureRange range) const;
    MeasureRange targetMeasures() const;
    // The written time the canvas shows the cursor at: the playhead while shown, else the
    // draft's cursor.
    double shownTime() const;
    // The cursor the next entry writes at: where the shown cursor snaps to while the playhead
    // is shown, else the draft's cursor.
    double writeCursor() const;

    // Runs one draft operation on the draft and publishes the result.
    void applyDraftEdit(const std::function<void(ScoreDraft&)>& operation);
    void undo();
    void redo();
    void deleteSelection();
    // Deletes one note, leaving a rest in its place or closing the gap, and deselects.
    // `id` is taken by value: callers pass a note of the selection, which this clears.
    void deleteSelectedNote(Uuid id, bool closingGap);
    void togglePlayback();
    void rewindAfterPlayback(bool playing);
    void placeCursor(double time);
    void chooseStrings(const Tuning& tuning);

    // Selection.
    void setSelection(std::set<Uuid> selection);
    void pickMeasure(std::int64_t measure, bool extend);
    void clearSelection();
    void selectAll();
    void nudgeSelection(std::int64_t places);
    // Selects the next (+1) or previous (-1) note and gives the score the keyboard.
    void stepSelection(int direction);
    void shiftSelectionPitch(int direction);
    void deselectAll();

    // Editor bar: transport and cursor steps. The steps write the cursor without an undo
    // step; a result below 0 or not a number becomes 0.
    void rewind();
    void toggleLoop();
    void stepCursorBack();
    void stepCursorForward();
    void moveCursorToEnd();
    struct StatusLine {
        QString text;
        bool emphasised = false; // a selection is named, not the cursor
        bool clearable = false;
    };
    StatusLine statusLine() const;
    // The tempo item writes through here: 20…400 bpm, the signature kept.
    void setTempo(double bpm);
    // The tools header's saved status: this editor's own failed save, unsaved, saved, or nothing
    // for an empty score.
    enum class SavedState { none, saved, modified, failed };
    SavedState savedState() const;
    // The status line's clear button: no selection. A single note's group refusal stays, saying
    // why its group was refused; that of a selection of several goes with it.
    void clearStatusSelection();

    // Timeline strip: moving the playhead or picking a passage stops a playing score first;
    // the playhead is then shown where it was put.
    void movePlayhead(double time);
    void selectRegion(const PlaybackRegion& region);
    // The loop region as the timeline's lane sets or clears it.
    void setRegion(const std::optional<PlaybackRegion>& region);
    // Where the write cursor first sounds in the played order; none when it is never played.
    std::optional<double> playedWriteCursor() const;

    // Palette: what its keys show and what they do. A figure acts on the selected notes,
    // or becomes the figure of the next entry when nothing is selected.
    NotatedDuration shownFigure() const;
    std::optional<Tuplet> shownTuplet() const;
    // The single selected note is a rest.
    bool selectedRest() const;
    // At least one selected note sounds: the selection-acting controls are enabled.
    bool hasPitchedSelection() const;
    void applyFigure(const NotatedDuration& figure);
    void chooseFigure(RhythmicValue value);
    void toggleDots(int count);
    void chooseRest(RhythmicValue value);
    void toggleGroup(const Tuplet& tuplet);
    // Mutes or unmutes the single selected note, or enters a dead note at the cursor.
    void toggleMute();
    // Fretboard entry: a tap retunes the single selected note (a rest becomes a note) or
    // enters a note at the cursor, inserting in the editor window and overwriting in the
    // embedded editor; the tapped string becomes the entry string and the note sounds.
    void fretboardTap(std::int64_t string, std::int64_t fret);
    // The string that entry uses, kept among the tuning's strings.
    void setEntryString(std::int64_t string);
    // "scores.place", "scores.replace" or "scores.retune": what a tap will do.
    std::string_view fretboardLabelKey() const;
    // The grid's chord at the selected note's onset, or at the cursor, counted in beats of
    // the opening metre; none for an empty grid or a tempo without a beat.
    std::optional<ChordEntry> chordAtCursor() const;
    // The scale the neck highlights: the one the chord at the cursor suggests, else the
    // score palette's active choice.
    std::optional<ScaleChoice> fretboardScale() const;
    // "symbol · scale name" for a chord at the cursor whose suggested scale is known.
    std::optional<QString> fretboardCaption() const;
    // Where the neck marks the single selected note: its place when the whole score is
    // fingered (a stored position that plays the pitch is kept); none for a rest, an
    // unplayable note or no single selection.
    std::optional<TabPosition> selectedNoteFretPosition() const;
    // Sounds the note with `id` through the shared player, unless it plays another score.
    void previewNoteWithID(const std::optional<Uuid>& id);

    // Note pickers: what the selected notes that sound have in common, and one draft
    // operation on the selection for each choice.
    PlayingTechniques commonTechniques() const;
    Articulation commonArticulation() const;
    std::optional<Bend> commonBend() const;
    // The dynamic of the first selected note that sounds.
    std::optional<Dynamic> selectionDynamic() const;
    void applyTechnique(PlayingTechniques technique, bool on);
    void applyArticulation(const Articulation& articulation);
    void applyBend(const std::optional<Bend>& bend);
    void applyDynamic(const std::optional<Dynamic>& dynamic);

    // Header pickers. The key is shown and chosen as it sounds in the score's tuning.
    KeySignature shownKey() const;
    void chooseKey(const KeySignature& key);
    void chooseTuning(const Tuning& tuning);
    void chooseOpeningSignature(const TimeSignature& signature);
    // A signature from `measure` on; measure 1 changes the opening signature.
    void applyTimeSignature(const TimeSignature& signature, std::int64_t measure);
    // The header sheet's answer: renames when the title changed, then stores the credits.
    void commitHeader(const QString& title, const ScoreCredits& credits);

    // Clipboard.
    void copySelection();
    void cutSelection();
    void pasteClipboard();
    void syncCursorToPlayhead();

    // Canvas drags: a note drag records one undo step however many moves it makes.
    void beginNoteDrag(DragOrigin origin);
    void updateNoteDrag(const std::function<void(ScoreDraft&)>& operation);
    void setMoveRefusal(std::optional<QString> refusal);
    void beginMarkerDrag();
    void endDrag();
    std::optional<QString> restringRefusal(const Uuid& id, std::int64_t string) const;

    // Saving, closing and quitting.
    bool hasUnsavedChanges() const;
    bool save();
    // Renames the score in the draft and in the library; a clean editor stays clean.
    void rename(const QString& title);
    // Stops this score's playback when the window closes, whatever else plays.
    void windowWillClose();
    // The player is going away (the application quits): playback is off from now on.
    void detachPlayer() { player_ = nullptr; }
    ScoreQuitGuard::Editor quitEntry();
    ScoreEditingActions editingActions();

    // Editing panels: each hands back a whole value or one choice, and every change is one
    // undo step (a change that changes nothing records none).
    void setGrace(std::int64_t offset, NoteLink link, bool remove);
    void setLink(NoteLink link);
    void writeLyric(std::int64_t measure, std::int64_t row, const std::string& text);
    void commitLyrics(const Lyrics& lyrics);
    void commitGrid(const HarmonicGrid& grid);
    void changeSignature(const TimeSignature& signature, std::int64_t measure);
    TimeSignature signatureAt(std::int64_t measure) const;
    void activateScale(const std::optional<ScaleChoice>& choice);
    void addScale(const ScaleChoice& choice);
    void removeScale(const ScaleChoice& choice);

    // Accessibility.
    QString accessibilityValue() const;
    std::vector<SpokenAction> spokenActions();

signals:
    void changed();
    // The score takes the keyboard: the canvas, wherever the step came from.
    void scoreFocusRequested();
    // The score left the library while this editor had it open.
    void libraryLost();

private:
    // Publishes one state change: hides the playhead after a draft or cursor change and
    // drops a measure selection that the note selection no longer matches.
    void publish();
    // Runs one draft operation without publishing; true when it changed the draft.
    bool runDraft(const std::function<void(ScoreDraft&)>& operation);
    void libraryChanged();
    void succeeded();
    double measureSeconds() const;
    std::optional<ScaleChoice> chordScaleAtCursor() const;

    ScoreLibrary& library_;
    ScoreClipboard& clipboard_;
    ScorePlayerControl* player_;
    ScoreDraft draft_;
    std::set<Uuid> selection_;
    std::optional<MeasureRange> measureSelection_;
    ScorePlayback transport_;
    std::optional<ScoreDraft::TupletRefusal> groupRefusal_;
    std::optional<QString> moveRefusal_;
    std::optional<DragOrigin> dragging_;
    std::optional<ScoreDraft> dragBase_;
    bool draggingMarker_ = false;
    std::optional<std::int64_t> savedRevision_;
    std::int64_t entryString_ = 3;
    bool choosingStrings_ = false;
    bool toolWindows_;
    bool inLibrary_;
    bool leftLibrary_ = false;
    std::optional<QString> errorText_;
    std::int64_t publishedRevision_;
    double publishedCursor_;
    std::set<Uuid> publishedSelection_;
};

} // namespace qv
