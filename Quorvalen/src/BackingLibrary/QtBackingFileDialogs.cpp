/*
 * Puts the questions of importing, exporting, renaming and deleting songs as dialogs over parent_.
 * Nearly all of them block in exec() until answered and then turn the clicked button or the chosen
 * path into the return value, with a cancel value, false, an empty list or nullopt when the user
 * backs out. The import progress differs: its window stays up after the call, held in progress_,
 * which showImportProgress, setImportProgress and hideImportProgress share.
 */
#include "BackingLibrary/QtBackingFileDialogs.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/ExtensionKeeper.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace qv {

namespace {

// A short import shows nothing: the progress appears once an import lasts this long.
constexpr int progressDelayMilliseconds = 400;

} // namespace

void QtBackingFileDialogs::alert(const QString& message)
{
    QMessageBox::warning(parent_, localized("backing.library"), message);
}

BackingFileDialogs::Conflict QtBackingFileDialogs::askConflict(const QString& storedTitle)
{
    QMessageBox box(QMessageBox::Question,
                    localizedFormat("backing.file.conflict.title", {storedTitle.toStdString()}),
                    localized("backing.file.conflict.text"), QMessageBox::NoButton, parent_);
    QPushButton* keepBoth = box.addButton(localized("scores.open.keepBoth"), QMessageBox::AcceptRole);
    QPushButton* replace = box.addButton(localized("scores.open.replace"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    // Enter picks keeping both, the answer that does not replace the stored song.
    box.setDefaultButton(keepBoth);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keepBoth)
        return Conflict::keepBoth;
    // Whatever is neither of the two other buttons, Escape included, counts as cancel.
    return box.clickedButton() == replace ? Conflict::replace : Conflict::cancel;
}

// Documents are offered by the application's own extension, any other value as text and web pages.
// Cancelling gives an empty list.
QStringList QtBackingFileDialogs::chooseImportFiles(Files offered)
{
    if (offered == Files::documents)
        return QFileDialog::getOpenFileNames(
            parent_, localized("backing.file.open.title"), QString(),
            QStringLiteral("%1 (*.quorvalen)").arg(localized("scores.open.filter")));
    return QFileDialog::getOpenFileNames(
        parent_, localized("backing.file.import.title"), QString(),
        QStringLiteral("%1 (*.txt *.html *.htm)").arg(localized("backing.file.import.filter")));
}

// The extension comes without its dot: "Blues" and "txt" suggest "Blues.txt" under the filter
// "*.txt".
std::optional<QString> QtBackingFileDialogs::chooseExportFile(const QString& suggestedName,
                                                              const QString& extension)
{
    KeepingSaveDialog dialog(parent_, localized("backing.file.export.title"), extension);
    dialog.setNameFilter(QStringLiteral("*.%1").arg(extension));
    dialog.selectFile(suggestedName + QLatin1Char('.') + extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The caller must write to this returned path, which need not be the text the user typed.
    return ExtensionKeeper::keepingExtension(dialog.selectedFiles().front(), extension);
}

std::optional<QString> QtBackingFileDialogs::chooseExportFolder(int songCount)
{
    QFileDialog panel(parent_, localizedFormat("backing.file.export.titleMany", {std::int64_t{songCount}}));
    // The message below is added to the layout of Qt's own dialog; a native panel would not show
    // it.
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::ShowDirsOnly);
    panel.setLabelText(QFileDialog::Accept, localized("backing.file.export.folder"));
    // What the panel is for, under its list.
    if (auto* grid = qobject_cast<QGridLayout*>(panel.layout())) {
        auto* message = new QLabel(localized("backing.file.export.folderMessage"), &panel);
        message->setWordWrap(true);
        // rowCount() is one past the last row, so the message gets a new row across all columns.
        // The panel owns the label.
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().front();
}

// One title is named in the question itself; several are counted there and listed below it, one
// per line. True only when the delete button was clicked.
bool QtBackingFileDialogs::confirmDelete(const QStringList& titles)
{
    const QString title =
        titles.size() == 1
            ? localizedFormat("partitions.delete.confirm", {titles.front().toStdString()})
            : localizedFormat("backing.carnet.delete.confirmMany", {std::int64_t{titles.size()}});
    // The question is the dialog's text as well: not every window manager shows titles.
    QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent_);
    if (titles.size() > 1)
        box.setInformativeText(titles.join(QLatin1Char('\n')));
    QPushButton* remove = box.addButton(localized("partitions.delete"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == remove;
}

// Text comes first, and links are used only when there is none, one per line. The result is empty
// when the clipboard holds neither.
QString QtBackingFileDialogs::clipboardText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr)
        return {};
    if (data->hasText() && !data->text().isEmpty())
        return data->text();
    QStringList urls;
    for (const QUrl& url : data->urls())
        urls << url.toString();
    return urls.join(QLatin1Char('\n'));
}

// The caller says which kind is offered first, and that button is also the default. Both have the
// same role, so they are told apart by pointer.
BackingFileDialogs::ImportChoice QtBackingFileDialogs::chooseImport(bool linkFirst)
{
    QMessageBox box(QMessageBox::Question, localized("backing.import.choice.title"),
                    localized("backing.import.choice.text"), QMessageBox::NoButton, parent_);
    QPushButton* first =
        box.addButton(localized(linkFirst ? "backing.import.choice.link" : "backing.import.choice.file"),
                      QMessageBox::AcceptRole);
    QPushButton* second =
        box.addButton(localized(linkFirst ? "backing.import.choice.file" : "backing.import.choice.link"),
                      QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(first);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() != first && box.clickedButton() != second)
        return ImportChoice::cancel;
    // The first button means a link exactly when linkFirst is set, and the second the reverse.
    // With linkFirst false, a click on the second compares false with false and gives link.
    return (box.clickedButton() == first) == linkFirst ? ImportChoice::link : ImportChoice::file;
}

std::optional<QString> QtBackingFileDialogs::askTitle(const QString& title)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(localized("scores.rename"));
    dialog.setTextValue(title);
    // Named by its label too: the dialog's own label would otherwise show its untranslated
    // default.
    dialog.setLabelText(localized("scores.title"));
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setPlaceholderText(localized("scores.title"));
    dialog.setOkButtonText(localized("scores.rename.confirm"));
    dialog.setCancelButtonText(localized("scores.cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is returned as typed: it can be empty or unchanged, and the caller has to handle
    // that. Only cancelling gives nullopt.
    return dialog.textValue();
}

void QtBackingFileDialogs::showImportProgress(int total, std::function<void()> cancel)
{
    // Only one progress window exists at a time; an earlier one is taken down before progress_ is
    // overwritten.
    hideImportProgress();
    // A maximum of 0 makes Qt show a busy bar without steps: a total of 5 counts from 0 to 5, a
    // total of 1 or less just shows activity.
    auto* progress = new QProgressDialog(localized("backing.import.progress"), localized("common.cancel"), 0,
                                         total > 1 ? total : 0, parent_);
    progress->setWindowTitle(localized("backing.library"));
    progress->setWindowModality(Qt::WindowModal);
    // Reaching the maximum must neither close nor reset the window; it stays until
    // hideImportProgress().
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(progressDelayMilliseconds);
    progress->setValue(0);
    QObject::connect(progress, &QProgressDialog::canceled, progress, [progress, cancel = std::move(cancel)] {
        progress->hide();
        if (cancel)
            cancel();
    });
    // Qt decides on its own delayed showing as values arrive, and a busy bar gets none after the
    // first, so this timer shows the window. As a child of the window it dies with it, and
    // hideImportProgress() finds it there to stop it.
    auto* delay = new QTimer(progress);
    delay->setSingleShot(true);
    QObject::connect(delay, &QTimer::timeout, progress, [progress] {
        if (!progress->wasCanceled())
            progress->show();
    });
    delay->start(progressDelayMilliseconds);
    progress_ = progress;
}

// Does nothing without a window or with a busy bar, where a value would mean nothing. On a visible
// modal window Qt may process events inside setValue, so the cancel callback can run before this
// returns.
void QtBackingFileDialogs::setImportProgress(int done)
{
    if (progress_ && progress_->maximum() > 0)
        progress_->setValue(done);
}

void QtBackingFileDialogs::hideImportProgress()
{
    // Called from the progress window's own cancel too: it goes once that has returned.
    if (progress_) {
        // Neither its delayed showing nor Qt's own may bring it back before it goes: over
        // the alert that tells how the import ended, it would block that alert.
        for (QTimer* timer : progress_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            timer->stop();
        progress_->hide();
        progress_->deleteLater();
    }
    // Cleared at once, though the window is deleted later, so that further calls find no import
    // under way and do nothing.
    progress_ = nullptr;
}

} // namespace qv
