#include "Scores/QtScoreDialogs.h"

#include "Shell/Localization/Localizer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

QStringList QtScoreDialogs::chooseDocuments()
{
    return QFileDialog::getOpenFileNames(parent_, localized("scores.open.title"), QString(),
                                         localized("scores.open.filter") + QStringLiteral(" (*.quorvalen)"));
}

ConflictChoice QtScoreDialogs::askConflict(const Score& libraryScore, bool isEdited)
{
    QMessageBox box(parent_);
    // The question names the score by its title as written, whatever it holds.
    box.setTextFormat(Qt::PlainText);
    box.setText(localizedFormat("scores.open.conflict.title", {libraryScore.title}));
    box.setInformativeText(
        localized(isEdited ? "scores.open.conflict.editing" : "scores.open.conflict.text"));
    QPushButton* keepBoth = box.addButton(localized("scores.open.keepBoth"), QMessageBox::AcceptRole);
    QPushButton* replace =
        isEdited ? nullptr : box.addButton(localized("scores.open.replace"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keepBoth)
        return ConflictChoice::keepBoth;
    if (replace != nullptr && box.clickedButton() == replace)
        return ConflictChoice::replace;
    return ConflictChoice::cancel;
}

void QtScoreDialogs::showOpenFailure(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, localized("scores.open.title"), localized("scores.open.title"),
                    QMessageBox::Ok, parent_);
    box.setInformativeText(message);
    box.exec();
}

std::optional<QString> QtScoreDialogs::chooseImportFile()
{
    const QString path = QFileDialog::getOpenFileName(
        parent_, localized("scores.import.title"), QString(),
        localized("scores.import.filter")
            + QStringLiteral(" (*.musicxml *.xml *.mxl *.gp *.gpx *.gp5 *.gp4 *.gp3);;")
            + localized("scores.import.allFiles") + QStringLiteral(" (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

namespace {

// The choice belongs between the question and its buttons: the message box keeps its
// buttons in its grid's last row, so they move one row down to make room.
void placeAboveButtons(QMessageBox& box, QWidget* accessory)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int index = grid != nullptr && buttons != nullptr ? grid->indexOf(buttons) : -1;
    if (index < 0) {
        box.layout()->addWidget(accessory);
        return;
    }
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttons);
    grid->addWidget(accessory, row, column, 1, columnSpan);
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}

} // namespace

std::optional<ScoreImportDialogs::TrackAnswer>
QtScoreDialogs::askTrack(const std::vector<GuitarProTrack>& offered, bool hasDrums)
{
    QMessageBox box(parent_);
    box.setText(localized("scores.import.track.title"));
    box.setInformativeText(localized("scores.import.track.message"));
    auto* accessory = new QWidget(&box);
    auto* column = new QVBoxLayout(accessory);
    column->setSpacing(8);
    auto* tracks = new QComboBox(accessory);
    tracks->setFixedWidth(280);
    for (const GuitarProTrack& track : offered)
        tracks->addItem(ScoreImport::trackTitle(track), track.index);
    column->addWidget(tracks);
    QCheckBox* keepDrums = nullptr;
    if (hasDrums) {
        keepDrums = new QCheckBox(localized("scores.import.track.keepDrums"), accessory);
        keepDrums->setChecked(true);
        column->addWidget(keepDrums);
    }
    placeAboveButtons(box, accessory);
    QPushButton* import = box.addButton(localized("scores.import.track.import"), QMessageBox::AcceptRole);
    box.addButton(localized("common.cancel"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() != import || tracks->currentIndex() < 0)
        return std::nullopt;
    return TrackAnswer{tracks->currentData().toInt(), keepDrums != nullptr && keepDrums->isChecked()};
}

} // namespace qv
