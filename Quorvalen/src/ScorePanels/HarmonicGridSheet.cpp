/*
 * Builds the chord-grid dialog and keeps its editor, count line, warning and preview in step with
 * one GridSheetText. Typing arrives through textEdited and a chip click through insert; both
 * change the state first and then end in refreshDerived, which parses the text again. Choosing a
 * root or opening the full chord panel touches the chord bar alone, so those paths skip that
 * parse. The constructor creates the parts that refreshDerived writes to before it calls it once
 * at the end. Saving and cancelling go straight to the two callbacks.
 */
#include "ScorePanels/HarmonicGridSheet.h"

#include "BackingWidgets/ChordLabels.h"
#include "ScorePanels/GridPreview.h"
#include "ScorePanels/RootChip.h"
#include "ScorePanels/SheetChip.h"
#include "ScorePanels/SheetFrame.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/PlateBehind.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenDesign/WarningLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

namespace qv {

namespace {

// A chord of the chord bar: its symbol as the score writes it, spoken as a chord rather
// than letter by letter.
SheetChip* chordChip(const std::string& symbol, std::optional<QString> subtitle, QWidget* parent)
{
    // The face shows the symbol as NoteNaming gives it, while the click handlers hold the raw
    // symbol. The grid text therefore receives the raw spelling, whatever the chip reads.
    auto* chip = new SheetChip(QString::fromStdString(NoteNaming::chordSymbol(symbol)), false,
                               std::move(subtitle), parent);
    chip->setAccessibleName(QString::fromStdString(chordAccessibilityLabel(symbol, Localizer::shared())));
    return chip;
}

// Shared by the bar, its flowing rows and the height computed in fitFlow. The three must agree: a
// height worked out for another width would cut off lines of chips or leave a gap below them.
constexpr int chordBarWidth = 600;

// A row of chips that flows onto further lines within the bar's width.
QLayout* flowInto(QWidget* parent, double spacing, QBoxLayout& column)
{
    // The row gets a widget of its own because fitFlow fixes the height of the layout's parent
    // widget; laid directly into the bar, it would fix the whole bar instead.
    auto* flow = new QWidget(parent);
    flow->setFixedWidth(chordBarWidth);
    auto* row = new WrappingRow(spacing, spacing, flow);
    column.addWidget(flow);
    return row;
}

// The row's widget as tall as its chips' lines at the bar's width: a flowing row alone would
// ask for the height of one chip a line.
void fitFlow(QLayout& row)
{
    // The height is fixed from the chips present now, so this has to run after they are added, and
    // again whenever they change, as rebuildChordChips does.
    row.parentWidget()->setFixedHeight(row.heightForWidth(chordBarWidth));
}

QString romanNumeral(std::size_t index)
{
    // The remainder keeps the index inside the table: index 4 gives "V", and an index of 7 would
    // start over at "I".
    static const std::array<const char*, 7> numerals{"I", "II", "III", "IV", "V", "VI", "VII"};
    return QString::fromLatin1(numerals[index % numerals.size()]);
}

} // namespace

HarmonicGridSheet::HarmonicGridSheet(GridSheetText state, std::function<void(const HarmonicGrid&)> commit,
                                     std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), state_(std::move(state)), commit_(std::move(commit)), cancel_(std::move(cancel))
{
    QVBoxLayout* column =
        SheetFrame::begin(*this, "harmonicGridSheet", "scores.grid.title", "scores.grid.hint");
    editor_ = new QPlainTextEdit(this);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    editor_->setFont(mono);
    editor_->setFixedHeight(120);
    SheetFrame::styleTextWell(*editor_);
    editor_->setAccessibleName(localized("scores.grid.title"));
    // Filled before textChanged is connected. Otherwise this first text would run textEdited and
    // refreshDerived while count_, warning_ and preview_ are still null.
    editor_->setPlainText(QString::fromStdString(state_.text()));
    connect(editor_, &QPlainTextEdit::textChanged, this, &HarmonicGridSheet::textEdited);
    reportQuickHelpHover(editor_, "guide.partitions.grid.text");
    column->addWidget(editor_);
    QWidget* chordBar = buildChordBar();
    reportQuickHelpHover(chordBar, "guide.partitions.grid.chords");
    column->addWidget(chordBar);
    count_ = SheetFrame::label({}, BrandType::font(BrandType::caption()), BrandColor::textTertiary(), this);
    column->addWidget(count_);
    warning_ = new WarningLine({"exclamationmark.triangle.fill", 10, 6, BrandColor::accent()}, this);
    column->addWidget(warning_);
    QLabel* previewTitle =
        SheetFrame::label(BrandType::styledText(BrandType::label(), localized("scores.grid.preview")),
                          BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), this);
    // The captions' capitals are their look: heard as written.
    previewTitle->setAccessibleName(localized("scores.grid.preview"));
    column->addWidget(previewTitle);
    auto* scroll = new QScrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(56);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layPlateBehind(*scroll, 4, [scroll] { return BrandColor::text().color(scroll, 0.04); });
    // The viewport paints no background of its own, so the plate laid behind the scroll area shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* preview = new GridPreview(scroll);
    // Kept as a plain QWidget pointer, which refreshDerived casts back without a check: whatever
    // is stored here has to be a GridPreview.
    preview_ = preview;
    scroll->setWidget(preview);
    // The scroll area fills the widget it is given; the cells lie on the plate like the rest.
    preview->setAutoFillBackground(false);
    // The preview keeps the size it gives itself instead of being stretched to the viewport.
    scroll->setWidgetResizable(false);
    reportQuickHelpHover(scroll, "guide.partitions.grid.preview");
    column->addWidget(scroll);
    SheetFrame::addButtons(
        *this, *column, [this] { this->cancel(); }, [this] { this->save(); }, "guide.partitions.grid.save");
    // The editor's initial text sent no signal to this sheet, so the count, warning and preview
    // get their first content here.
    refreshDerived();
}

// Builds the header, the diatonic row and the panel of roots and chords. The diatonic chips are
// made once, since they depend on the key, which the state offers no way to change; the panel's
// chords depend on the root and are made again by rebuildChordChips. That method needs allPanel_,
// chordRow_ and rootChips_, and showPanelState needs allPanel_ and allToggle_, so both run last.
QWidget* HarmonicGridSheet::buildChordBar()
{
    auto* bar = new QWidget(this);
    bar->setFixedWidth(chordBarWidth);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    QLabel* chordsTitle =
        SheetFrame::label(BrandType::styledText(BrandType::label(), localized("scores.grid.chords")),
                          BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), bar);
    chordsTitle->setAccessibleName(localized("scores.grid.chords"));
    header->addWidget(chordsTitle);
    header->addStretch(1);
    barLine_ = new SheetChip(QStringLiteral("|"), true, std::nullopt, bar);
    barLine_->setAccessibleName(localized("a11y.grid.barline"));
    connect(barLine_, &QAbstractButton::clicked, this, [this] { insert("|"); });
    header->addWidget(barLine_);
    allToggle_ = new QPushButton(localized("scores.grid.all"), bar);
    allToggle_->setFlat(true);
    allToggle_->setFont(BrandType::font(10, BrandWeight::semibold));
    connect(allToggle_, &QPushButton::clicked, this, &HarmonicGridSheet::toggleAll);
    // Its text and chevron follow the appearance while the sheet stays open.
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this,
            &HarmonicGridSheet::showPanelState);
    header->addWidget(allToggle_);
    column->addLayout(header);
    const auto diatonic = state_.diatonicSymbols();
    if (diatonic.empty()) {
        column->addWidget(SheetFrame::label(localized("scores.grid.nodiatonic"),
                                            BrandType::font(10, BrandWeight::regular),
                                            BrandColor::textTertiary(), bar));
    } else {
        QLayout* row = flowInto(bar, 5, *column);
        for (std::size_t i = 0; i < diatonic.size(); ++i) {
            auto* chip = chordChip(diatonic[i], romanNumeral(i), bar);
            // The symbol is captured by value because the diatonic list is local and gone before
            // the first click.
            connect(chip, &QAbstractButton::clicked, this, [this, symbol = diatonic[i]] { insert(symbol); });
            diatonicChips_.push_back(chip);
            row->addWidget(chip);
        }
        fitFlow(*row);
    }
    allPanel_ = new QWidget(bar);
    auto* panel = new QVBoxLayout(allPanel_);
    panel->setContentsMargins(0, 2, 0, 0);
    panel->setSpacing(5);
    QLayout* roots = flowInto(allPanel_, 4, *panel);
    const auto names = state_.rootNames();
    // Chips are added in pitch-class order, so a chip's index in rootChips_ is its pitch class;
    // rebuildChordChips relies on this. The names are read by index without a check, so rootNames
    // has to give at least twelve.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        auto* chip =
            new RootChip(QString::fromStdString(names[static_cast<std::size_t>(pitchClass)]), allPanel_);
        connect(chip, &QAbstractButton::clicked, this, [this, pitchClass] { setRoot(pitchClass); });
        rootChips_.push_back(chip);
        roots->addWidget(chip);
    }
    fitFlow(*roots);
    // Left empty here: rebuildChordChips fills the row and sets its height.
    chordRow_ = flowInto(allPanel_, 4, *panel);
    column->addWidget(allPanel_);
    rebuildChordChips();
    showPanelState();
    return bar;
}

// Replaces the panel's chord chips with those of the current root and moves the mark to that
// root's chip. The old pointers are cleared along with their chips, so chordChips_ holds none that
// are deleted.
void HarmonicGridSheet::rebuildChordChips()
{
    // Deleted at once rather than later: the sheet gets here while being built or from a root
    // chip's click, not from a chord chip's, so no chip is destroyed inside its own signal.
    for (SheetChip* chip : chordChips_)
        delete chip;
    chordChips_.clear();
    const auto texts = state_.allChordTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* chip = chordChip(texts[i], std::nullopt, allPanel_);
        connect(chip, &QAbstractButton::clicked, this, [this, symbol = texts[i]] { insert(symbol); });
        chordRow_->addWidget(chip);
        chordChips_.push_back(chip);
    }
    fitFlow(*chordRow_);
    // Index and pitch class are the same number: with root 7, the eighth chip is marked and the
    // other eleven are cleared.
    for (std::size_t i = 0; i < rootChips_.size(); ++i)
        rootChips_[i]->setChosen(static_cast<int>(i) == state_.root());
}

// Takes the typed text into the state without writing to the editor, which leaves the cursor and
// the undo history alone.
void HarmonicGridSheet::textEdited()
{
    state_.setText(editor_->toPlainText().toStdString());
    refreshDerived();
}

void HarmonicGridSheet::refreshDerived()
{
    // One parse serves both the count line and the preview, so the two show the same grid.
    const HarmonicGrid parsed = state_.parsedGrid();
    count_->setText(localizedFormat(
        "scores.grid.count", {static_cast<std::int64_t>(parsed.entries().size()), parsed.lastMeasure()}));
    const auto unparsed = state_.unparsedSymbols();
    QStringList symbols;
    for (const auto& symbol : unparsed)
        symbols << QString::fromStdString(symbol);
    // Set even when no symbol was refused; the line is then hidden, so the empty list is not seen.
    warning_->setText(localizedFormat("scores.grid.unparsed", {symbols.join(", ").toStdString()}));
    warning_->setVisible(!unparsed.empty());
    static_cast<GridPreview*>(preview_)->setGrid(parsed);
}

// Lets the state append the symbol, since it decides how the text grows, and then copies the whole
// result into the editor.
void HarmonicGridSheet::insert(const std::string& symbol)
{
    state_.insert(symbol);
    // setPlainText emits textChanged, which would run textEdited and so parse the text twice. With
    // the signal held back, the call at the end does it once.
    const QSignalBlocker blocker(editor_);
    editor_->setPlainText(QString::fromStdString(state_.text()));
    // Replacing the text puts the cursor back at the start; moving it to the end lets typing go on
    // after the new chord.
    editor_->moveCursor(QTextCursor::End);
    refreshDerived();
}

void HarmonicGridSheet::toggleAll()
{
    state_.toggleAll();
    showPanelState();
    // The panel has just appeared or gone, so the dialog takes the size its contents now ask for.
    adjustSize();
}

void HarmonicGridSheet::showPanelState()
{
    allPanel_->setVisible(state_.showingAll());
    // The colour is written into the style sheet as a fixed value, hence the repeat on a change of
    // appearance. HexArgb keeps its alpha, which the plain name would drop.
    allToggle_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                  .arg(BrandColor::textTertiary().color(this).name(QColor::HexArgb)));
    allToggle_->setIcon(Symbols::pixmap(state_.showingAll() ? "chevron.up" : "chevron.down", 10,
                                        BrandColor::textTertiary().color(this), devicePixelRatioF()));
}

// The state wraps the number into 0 to 11, so -1 becomes 11. The grid text does not change, which
// is why nothing is parsed again.
void HarmonicGridSheet::setRoot(int pitchClass)
{
    state_.setRoot(pitchClass);
    rebuildChordChips();
}

// Calls the callback without checking it: an empty std::function would throw here, so the sheet
// has to be given a real one. The same holds for cancel.
void HarmonicGridSheet::save()
{
    commit_(state_.savedGrid());
}

void HarmonicGridSheet::cancel()
{
    cancel_();
}

} // namespace qv
