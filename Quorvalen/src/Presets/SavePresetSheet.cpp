/*
 * Lays out a sheet of fixed size, from a header down to the buttons, and leaves the storing to its
 * SavePresetFlow. The typed name lives in the opener's string: each edit writes it there, and
 * save() reads it from there. The preview is taken from the engine once, during construction, and
 * does not follow later changes.
 */
#include "Presets/SavePresetSheet.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {
namespace {

// Of the 400 points of width, the sheet's margins leave 352 for a block, and the margins inside a
// well leave 328 for its content.
constexpr int sheetWidth = 400, sheetHeight = 420, margin = 24, wellMargin = 12;

TokenLabel* makeCaption(const QString& text, QWidget* parent)
{
    return new TokenLabel(text, BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), parent);
}

QWidget* makePreviewRow(const PreviewRow& row, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    const double size = BrandType::caption().size;
    layout->addWidget(new TokenLabel(row.label, BrandType::font(size, BrandWeight::semibold),
                                     BrandColor::textSecondary(), line));
    // The stretch pushes the label to the left edge and the value to the right.
    layout->addStretch();
    auto* value =
        new TokenLabel(row.value, BrandType::font(size, BrandWeight::medium), BrandColor::text(), line);
    value->setObjectName(QStringLiteral("previewValue"));
    value->setElided(true);
    layout->addWidget(value);
    return line;
}

} // namespace

// The sheet keeps references to the manager, the engine, the dialogs and the name, so all four
// must outlive it.
SavePresetSheet::SavePresetSheet(PresetManager& presets, PresetEngine& engine, PresetDialogs& dialogs,
                                 QString& presetName, QWidget* parent)
    : PresetSheet(parent), flow_(presets, engine, dialogs), presetName_(presetName)
{
    setWindowTitle(localized("presets.save.title"));
    setFixedSize(sheetWidth, sheetHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(20);
    column->addWidget(makeHeader());
    column->addWidget(new BrandLineRule(this));
    column->addWidget(makeNameBlock());
    column->addWidget(makePreviewBlock(engine));
    column->addStretch();
    column->addLayout(makeButtons());
    // The focus can be set only now, since makeNameBlock() creates the field.
    nameField_->setFocus();
}

QWidget* SavePresetSheet::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new SymbolMark("square.and.arrow.down.fill", BrandColor::accent(), 16, 1, header));
    row->addWidget(makeSheetTitle(localized("presets.save.title"), header));
    row->addStretch();
    auto* close = new BrandIconButton("xmark", localized("a11y.close"), header);
    // This goes straight to reject() and not through cancel(), which is why the name survives for
    // the next opening.
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    closeButton_ = close;
    row->addWidget(close);
    return header;
}

QWidget* SavePresetSheet::makeCaptionedWell(const QString& caption, QWidget* content)
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(makeCaption(caption, block));
    auto* well = new WellFrame(block);
    auto* inWell = new QVBoxLayout(well);
    inWell->setContentsMargins(wellMargin, wellMargin, wellMargin, wellMargin);
    // From here the well is the parent of the content and deletes it along with itself.
    content->setParent(well);
    inWell->addWidget(content);
    column->addWidget(well);
    return block;
}

QWidget* SavePresetSheet::makeNameBlock()
{
    nameField_ = makePlainField(localized("presets.save.name.placeholder"), BrandType::sectionTitle(), this);
    nameField_->setAccessibleName(localized("presets.save.name.label"));
    // The text is set before textChanged is connected. saveButton_ is still null here, as
    // makeButtons() runs later in the constructor, and the handler would dereference it.
    nameField_->setText(presetName_);
    connect(nameField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The name is kept as typed, blanks included; only the test for Save and the flow trim it.
        presetName_ = text;
        saveButton_->setEnabled(!SavePresetFlow::trimmedName(text).isEmpty());
    });
    return makeCaptionedWell(localized("presets.save.name.label"), nameField_);
}

QWidget* SavePresetSheet::makePreviewBlock(const PresetEngine& engine)
{
    QWidget* rows = nullptr;
    // The call also sets `rows` to the widget that holds the lines, which is used from here on.
    QScrollArea* scroll = makeRowScroller(this, rows, 6);
    for (const PreviewRow& row : SavePresetFlow::previewRows(engine))
        rows->layout()->addWidget(makePreviewRow(row, rows));
    // The well's own margins are taken off, so the well with its content is at most 110 points
    // high and the scroller at most 86.
    scroll->setMaximumHeight(110 - 2 * wellMargin);
    // The rows must be in place before their height is asked for. Rows 60 points high give a
    // minimum of 60 and need no scrolling; rows of 130 give 86, and the rest is scrolled.
    scroll->setMinimumHeight(std::min(rows->sizeHint().height(), scroll->maximumHeight()));
    return makeCaptionedWell(localized("presets.save.preview"), scroll);
}

QLayout* SavePresetSheet::makeButtons()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Together with the stretch at the end, this centres the two buttons.
    row->addStretch();
    cancelButton_ = new BrandButton(BrandButtonKind::secondary, localized("common.cancel"), this);
    saveButton_ = new BrandButton(BrandButtonKind::primary, localized("presets.save.button"), this);
    // A name left from an earlier opening enables Save at once; no textChanged signal comes for
    // it.
    saveButton_->setEnabled(!SavePresetFlow::trimmedName(presetName_).isEmpty());
    connect(cancelButton_, &QAbstractButton::clicked, this, &SavePresetSheet::cancel);
    connect(saveButton_, &QAbstractButton::clicked, this, &SavePresetSheet::save);
    row->addWidget(cancelButton_);
    row->addWidget(saveButton_);
    row->addStretch();
    return row;
}

void SavePresetSheet::save()
{
    // A declined replacement or a refused store keeps the sheet and the name.
    if (!flow_.save(presetName_))
        return;
    // The name is cleared before accept(), so code that runs when the sheet finishes already finds
    // it empty.
    presetName_.clear();
    accept();
}

void SavePresetSheet::cancel()
{
    presetName_.clear();
    reject();
}

} // namespace qv
