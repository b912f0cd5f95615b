/*
 * Puts the preset code's questions to the user through modal Qt dialogs and turns the way each one
 * closed into a plain return value. A call blocks its caller in a nested event loop until the
 * dialog closes, and nothing is kept from one call to the next. Dismissing a question gives the
 * answer that asks for no action: cancel, false, an empty list or nullopt.
 */
#include "Presets/QtPresetDialogs.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/ExtensionKeeper.h"

#include "QuorvalenModels/Library/ScoreStore.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace qv {
namespace {

QString documentFilter()
{
    // The size is passed along with the pointer, so the extension need not end in a null
    // character.
    return QStringLiteral("*.")
           + QString::fromUtf8(ScoreStore::fileExtension.data(), qsizetype(ScoreStore::fileExtension.size()));
}

} // namespace

void QtPresetDialogs::showNotice(const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(message);
    box.exec();
}

ConflictChoice QtPresetDialogs::askConflict(const QString& storedName)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Question);
    box.setText(localizedFormat("presets.file.conflict.title", {storedName.toStdString()}));
    box.setInformativeText(localized("presets.file.conflict.text"));
    QPushButton* keepBoth = box.addButton(localized("scores.open.keepBoth"), QMessageBox::AcceptRole);
    QPushButton* replace = box.addButton(localized("scores.open.replace"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(keepBoth);
    // Escape and the window's close button count as a click on Cancel, so the checks below need no
    // case of their own for a dismissed box.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keepBoth)
        return ConflictChoice::keepBoth;
    return box.clickedButton() == replace ? ConflictChoice::replace : ConflictChoice::cancel;
}

std::optional<QString> QtPresetDialogs::promptForName(const QString& title, const QString& initial)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(title);
    dialog.setTextValue(initial);
    // A one-line field of 260 by 24 points, which has the focus when the prompt opens.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        // The field is a child that Qt made and is found by its type. If none is found, the prompt
        // still opens, only without this size and focus.
        field->setMinimumWidth(260);
        field->setFixedHeight(24);
        field->setFocus();
    }
    dialog.setOkButtonText(localized("presets.save.button"));
    dialog.setCancelButtonText(localized("common.cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A name of blanks alone counts as a cancelled prompt, so a returned name is not empty. For
    // example, "  Lead " comes back as "Lead".
    const QString name = dialog.textValue().trimmed();
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

bool QtPresetDialogs::confirmDestructive(const QString& message, const QString& destructiveButton)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    // A first line is the question, the rest explains it.
    const qsizetype lineEnd = message.indexOf(QLatin1Char('\n'));
    // With "Replace?\nIt will be lost.", lineEnd is 8: the first eight characters become the
    // question, and the explanation starts at index 9, past the line break. SavePresetFlow::save()
    // joins its title and message in this form.
    box.setText(lineEnd < 0 ? message : message.left(lineEnd));
    if (lineEnd >= 0)
        box.setInformativeText(message.mid(lineEnd + 1));
    QPushButton* confirm = box.addButton(destructiveButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("common.cancel"), QMessageBox::RejectRole);
    // Cancel answers both Return and Escape, so the destructive button has to be chosen on
    // purpose.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == confirm;
}

QStringList QtPresetDialogs::chooseFilesToOpen(const QString& title)
{
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, QString(), documentFilter(),
                                         nullptr, QFileDialog::DontUseNativeDialog);
}

std::optional<QString> QtPresetDialogs::chooseSaveLocation(const QString& proposedName)
{
    KeepingSaveDialog dialog(
        QApplication::activeWindow(), QString(),
        QString::fromUtf8(ScoreStore::fileExtension.data(), qsizetype(ScoreStore::fileExtension.size())));
    dialog.setNameFilter(documentFilter());
    dialog.selectFile(proposedName);
    // The list is tested as well as the result, because constFirst() below needs at least one
    // entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace qv
