// When an editor holds unsaved changes, how it saves, closes and answers the quit guard,
// and what it does when its score leaves the library.
#include "ScoreEditor/ScoreEditorController.h"

#include "ScoreEditor/ScoreClipboard.h"
#include "ScorePlayer/ScorePlayerControl.h"
#include "Scores/ScoreLibrary.h"

namespace qv {

bool ScoreEditorController::hasUnsavedChanges() const
{
    // A new score that never reached the library counts only once it has notes; a score
    // the library holds (or held) counts every change since the last save, notes or not.
    if (!inLibrary_)
        return !score().isEmpty();
    if (leftLibrary_)
        return true;
    return savedRevision_ != draft_.revision;
}

bool ScoreEditorController::save()
{
    if (!inLibrary_ && score().isEmpty())
        return false;
    Score written = score();
    if (leftLibrary_ && library_.score(written.id()) != nullptr)
        written = Score(Uuid::random(), static_cast<const ScoreContent&>(written));
    if (!library_.save(written)) {
        errorText_ = library_.errorText();
        emit changed();
        return false;
    }
    if (written.id() != score().id())
        draft_.score = written;
    savedRevision_ = draft_.revision;
    inLibrary_ = true;
    leftLibrary_ = false;
    errorText_.reset();
    emit changed();
    return true;
}

void ScoreEditorController::rename(const QString& title)
{
    const std::int64_t before = draft_.revision;
    runDraft([&title](ScoreDraft& draft) { draft.rename(title.toStdString()); });
    if (inLibrary_ && !leftLibrary_ && draft_.revision != before) {
        if (library_.rename(score().id(), QString::fromStdString(score().title))) {
            if (savedRevision_ == before)
                savedRevision_ = draft_.revision;
        } else {
            errorText_ = library_.errorText();
        }
    }
    publish();
}

void ScoreEditorController::libraryChanged()
{
    if (!inLibrary_ || leftLibrary_ || library_.score(score().id()) != nullptr)
        return;
    // Deleted elsewhere: the edits stay here, and Save writes them back.
    leftLibrary_ = true;
    emit libraryLost();
    emit changed();
}

void ScoreEditorController::windowWillClose()
{
    // The shared player may be playing another window's score: only this one's stops.
    if (isPlayingThisScore())
        player_->stop();
}

ScoreQuitGuard::Editor ScoreEditorController::quitEntry()
{
    return {[this] { return QString::fromStdString(score().title); }, [this] { return hasUnsavedChanges(); },
            [this] { return save(); }};
}

ScoreEditingActions ScoreEditorController::editingActions()
{
    ScoreEditingActions actions;
    actions.canUndo = draft_.canUndo();
    actions.undo = [this] { undo(); };
    actions.canRedo = draft_.canRedo();
    actions.redo = [this] { redo(); };
    actions.hasSelection = !selection_.empty();
    actions.copySelection = [this] { copySelection(); };
    actions.cutSelection = [this] { cutSelection(); };
    actions.deleteSelection = [this] { deleteSelection(); };
    actions.canPaste = !clipboard_.notes().empty();
    actions.paste = [this] { pasteClipboard(); };
    actions.hasUnsavedChanges = hasUnsavedChanges();
    actions.save = [this] { save(); };
    actions.nudge = [this](int places) { nudgeSelection(places); };
    actions.selectAll = [this] { selectAll(); };
    actions.origin = "partition « " + score().title + " »";
    return actions;
}

} // namespace qv
