/*
 * Ties an editor window's life to its controller, the quit guard and the player. A close request
 * passes through shouldClose(), which lets it through or puts the question of unsaved changes; the
 * actual closing then ends in windowWillClose(), which takes the editor out of the shared
 * registries.
 */
#include "ScoreEditor/EditorWindowWiring.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePlayer/ScorePlayer.h"
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Guards/WindowCloseGuard.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Windows/WindowCloseWatcher.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace qv {

EditorWindowWiring::EditorWindowWiring(QWidget& window, ScoreEditorController& editor, ScorePlayer* player,
                                       std::function<void()> closing)
    : QObject(&window), window_(window), editor_(editor), closingAction_(std::move(closing))
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    closer_ = new WindowCloseController(this);
    closer_->shouldClose = [this] { return shouldClose(); };
    new WindowCloseGuard(&window, closer_);
    new WindowCloseWatcher(
        &window, [this] { windowWillClose(); }, this);
    if (player != nullptr) {
        connect(player, &ScorePlayer::playingChanged, &editor, &ScoreEditorController::rewindAfterPlayback);
        // The player may go before a window that is still open when the application quits.
        connect(player, &QObject::destroyed, &editor, &ScoreEditorController::detachPlayer);
    }
}

// Does not register once closing has begun, so a late show cannot put back an entry that
// windowWillClose() has removed.
void EditorWindowWiring::windowShown()
{
    if (!closing_)
        ScoreQuitGuard::shared().registerEditor(key_, editor_.quitEntry());
}

void EditorWindowWiring::windowWillClose()
{
    if (closing_)
        return;
    // Set before the steps below, so they run once even if one of them leads back here.
    closing_ = true;
    if (closingAction_)
        closingAction_();
    editor_.windowWillClose();
    ScoreQuitGuard::shared().unregisterEditor(key_);
    FocusedValuesRegistry::shared().withdraw(&window_);
}

void EditorWindowWiring::dismiss()
{
    closer_->closeWindow();
}

// Refuses the close at once and queues the question, so the message box's own event loop does not
// run inside the close request. If this object is destroyed first, Qt drops the queued call.
bool EditorWindowWiring::shouldClose()
{
    if (!editor_.hasUnsavedChanges())
        return true;
    QMetaObject::invokeMethod(this, &EditorWindowWiring::askToClose, Qt::QueuedConnection);
    return false;
}

void EditorWindowWiring::askToClose()
{
    answerClose(closeQuestion_(window_), editor_, *closer_);
}

// Works from its arguments alone, without the message box or the window.
void EditorWindowWiring::answerClose(CloseAnswer answer, ScoreEditorController& editor,
                                     WindowCloseController& closer)
{
    switch (answer) {
    case CloseAnswer::save:
        // When saving fails the window stays open, and the changes stay in the editor.
        if (editor.save())
            closer.closeWindow();
        break;
    case CloseAnswer::discard:
        closer.closeWindow();
        break;
    case CloseAnswer::cancel:
        break;
    }
}

EditorWindowWiring::CloseAnswer EditorWindowWiring::askWithMessageBox(QWidget& window)
{
    QMessageBox box(&window);
    box.setIcon(QMessageBox::Warning);
    box.setText(localized("scores.close.title"));
    box.setInformativeText(localized("scores.close.why"));
    QPushButton* save = box.addButton(localized("scores.save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(localized("scores.close.discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return CloseAnswer::save;
    // Anything other than the save or discard button counts as cancel, so dismissing the box with
    // Escape loses nothing.
    return box.clickedButton() == discard ? CloseAnswer::discard : CloseAnswer::cancel;
}

} // namespace qv
