#include "ScoreExport/QtScoreExportDialogs.h"

#include "ScoreExport/ExportFileNames.h"
#include "Shell/Localization/Localizer.h"

#include <QFileDialog>
#include <QFileInfo>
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
    const QString extension = fileExtension(format);
    QString proposal = fileName;
    QString folder;
    for (;;) {
        QFileDialog dialog(parent_, localized("scores.export"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setMimeTypeFilters({mimeType(format)});
        dialog.setDefaultSuffix(extension);
        if (!folder.isEmpty())
            dialog.setDirectory(folder);
        dialog.selectFile(proposal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString chosen = dialog.selectedFiles().front();
        const QString kept = ExportFileNames::keepingExtension(chosen, extension);
        if (kept == chosen)
            return chosen;
        // The corrected name is confirmed in the panel again, so that the panel's own
        // question about replacing a file asks about the file that will be written.
        const QFileInfo info(kept);
        folder = info.absolutePath();
        proposal = info.fileName();
    }
}

} // namespace qv
