/*
 * Each method builds its dialog afresh over the parent window and runs it with exec(), so it
 * returns only once the user has answered. If the parent has been destroyed, the QPointer is null
 * and the dialog opens without one.
 */
#include "ScoreExport/QtScoreExportDialogs.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/ExtensionKeeper.h"

#include <QMessageBox>
#include <QPushButton>

namespace qv {

bool QtScoreExportDialogs::confirmConversion()
{
    QMessageBox box(QMessageBox::Question, localized("scores.export.convert.title"),
                    localized("scores.export.convert.title"), QMessageBox::NoButton, parent_);
    box.setInformativeText(localized("scores.export.convert.why"));
    QPushButton* confirm = box.addButton(localized("scores.export.convert.confirm"), QMessageBox::AcceptRole);
    box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.exec();
    // Only the confirm button counts as a yes; cancelling or dismissing the box with Escape gives
    // false.
    return box.clickedButton() == confirm;
}

void QtScoreExportDialogs::showFailure(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, localized("scores.export.failed"),
                    localized("scores.export.failed"), QMessageBox::NoButton, parent_);
    box.setInformativeText(message);
    box.addButton(localized("scores.export.ok"), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<QString> QtScoreExportDialogs::chooseSavePath(const QString& fileName, ScoreExportFormat format)
{
    // The dialog keeps the format's extension in its name field itself, so the dialog's
    // own question about replacing a file asks about the file that will be written.
    KeepingSaveDialog dialog(parent_, localized("scores.export"), fileExtension(format));
    dialog.setNameFilter(saveFilter(format));
    // Suggests a name that the user can still change.
    dialog.selectFile(fileName);
    // A cancelled dialog and an accepted one without a file both come back as no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace qv
