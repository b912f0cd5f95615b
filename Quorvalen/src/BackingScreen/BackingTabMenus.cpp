#include "BackingScreen/BackingTab.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BackingExportChoice.h"
#include "BackingLibrary/BackingFileActions.h"
#include "BackingScreen/FloatingSoundWindow.h"
#include "BackingScreen/TrackScreenController.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

namespace qv {

namespace {

// Select-all reaches the text field being typed in.
void selectAllInFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        text->selectAll();
}

} // namespace

FocusedValues BackingTab::menuValues()
{
    FocusedValues values;
    ScoreEditingActions editing;
    editing.undo = editing.redo = editing.copySelection = editing.cutSelection = [] {};
    editing.paste = [] {};
    // The Edit menu's Delete removes the songs chosen in the notebook while it shows; the player
    // has nothing to delete or move.
    editing.hasSelection = session_.showsCarnet() && notebook_->hasSongsChosen();
    editing.deleteSelection = [this] { notebook_->requestDeleteSelection(); };
    editing.hasUnsavedChanges = session_.isModified();
    editing.save = [this] { controller_->save(); };
    editing.selectAll = &selectAllInFocus;
    editing.origin = "BackTrack « " + session_.title() + " »";
    values.scoreEditingActions = std::move(editing);
    values.scoreFileActions = ScoreFileActions{
        [this] {
            notebook_->fileActions().startChosenImport(
                [this](const BackingFileActions::Imported& imported) { openImported(imported); },
                BackingFileDialogs::Files::documents);
        },
        [this] {
            notebook_->presentImportChoice(
                [this](const BackingFileActions::Imported& imported) { openImported(imported); });
        },
        [this] { exportSongs(); },
    };
    values.newDocumentAction =
        NewDocumentAction{localized("backing.library.new"), [this] { emit newSongRequested(); }};
    return values;
}

void BackingTab::publishMenuValues()
{
    if (isVisible())
        FocusedValuesRegistry::shared().publish(this, menuValues());
}

void BackingTab::openImported(const BackingFileActions::Imported& imported)
{
    if (!imported.songs.empty() && controller_->loadSong(imported.songs.back()))
        showNotebook(false);
    openReaders(imported.scores);
}

void BackingTab::openReaders(const std::vector<Score>& scores)
{
    if (!bridge_.openInReader)
        return;
    for (const Score& score : scores)
        bridge_.openInReader(score);
}

std::vector<BackingSong> BackingTab::songsToExport() const
{
    if (session_.showsCarnet() && !carnetChosen_.empty())
        return carnetChosen_;
    return {session_.makeSong()};
}

void BackingTab::exportSongs()
{
    const auto songs = songsToExport();
    const auto format = chooseFormat_ ? chooseFormat_(songs.size()) : BackingExportChoice(this, songs).ask();
    if (format)
        notebook_->fileActions().exportSongs(songs, *format);
}

void BackingTab::showLibraryError()
{
    // One alert for the player and the notebook alike, while the tab is on screen; a message
    // that arrives meanwhile waits for it. The text stays the library's until the alert is
    // dismissed.
    BackingSongLibrary& library = controller_->library();
    if (!isVisible() || libraryAlert_ || library.errorText().isEmpty())
        return;
    libraryAlert_ = new QMessageBox(QMessageBox::Warning, localized("backing.library"), library.errorText(),
                                    QMessageBox::NoButton, this);
    libraryAlert_->setAttribute(Qt::WA_DeleteOnClose);
    libraryAlert_->addButton(localized("scores.close"), QMessageBox::RejectRole);
    connect(libraryAlert_, &QDialog::finished, &library, &BackingSongLibrary::clearError);
    libraryAlert_->open();
}

void BackingTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    publishMenuValues();
    showMode();
    QMetaObject::invokeMethod(this, &BackingTab::showLibraryError, Qt::QueuedConnection);
}

void BackingTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Another tab in front: the menu's song commands are not its own, nor its sound window.
    FocusedValuesRegistry::shared().withdraw(this);
    soundWindow_->setPlayerShown(false);
}

} // namespace qv
