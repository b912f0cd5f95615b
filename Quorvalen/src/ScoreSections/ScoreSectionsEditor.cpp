/*
 * Builds the sections editor's two columns from a SongFormState: written blocks and playing order
 * on the left, the focused block's details on the right. User actions run an operation on the
 * state through change(), which then has rebuild() discard and recreate the contents of both
 * columns. Rows and buttons therefore keep the index or block they were built with, and a change
 * replaces them together with those values. List picks and drops are queued, so the rebuild they
 * cause starts after the widget behind them has finished its event.
 */
#include "ScoreSections/ScoreSectionsEditor.h"

#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScoreSections/AvailableSectionRow.h"
#include "ScoreSections/SectionBarGrid.h"
#include "ScoreSections/SectionNameHeader.h"
#include "ScoreSections/SectionsSymbols.h"
#include "ScoreSections/SectionsWidgets.h"
#include "ScoreSections/SongOrderDrag.h"
#include "ScoreSections/SongOrderRows.h"
#include "ScoreWidgets/ScoreDropDelegate.h"
#include "ScoreWidgets/ScoreDropdown.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Views/TokenColor.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// A text style's font at another weight, as the drag previews use it.
QFont styleFont(const BrandTextStyle& style, QFont::Weight weight)
{
    QFont font = BrandType::font(style);
    font.setWeight(weight);
    return font;
}

// "n bars", singular for one.
QString sectionsBars(std::int64_t count)
{
    return QString::fromStdString(localizedCount("scores.sections.bars", count));
}

QLabel* sectionsTitle(const char* key, QWidget* parent)
{
    auto* title = new TokenLabel(BrandType::styledText(BrandType::label(), localized(key)),
                                 BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), parent);
    // The capitals are the look: heard as written.
    title->setAccessibleName(localized(key));
    return title;
}

QLabel* sectionsHint(const QString& text, QWidget* parent)
{
    auto* hint = new TokenLabel(text, BrandType::font(10, QFont::Normal), BrandColor::textTertiary(), parent);
    hint->setWordWrap(true);
    return hint;
}

// The minus or plus of a stepper or an ending chip, its help formed from `key`.
SectionsSymbolButton* sectionsSymbolStep(const char* symbol, const std::string& key, QWidget* parent)
{
    return new SectionsSymbolButton(symbol, localized(key), {}, parent);
}

// Empties a layout but keeps the layout itself for the next build. Spacers have neither widget nor
// inner layout and go with their item.
void clearSectionsLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deferred because a rebuild often runs inside the click of one of these widgets; deleting
        // the sender at once would destroy it while its signal is still being delivered.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        else if (QLayout* inner = item->layout())
            clearSectionsLayout(inner);
        // Taking an item out of a layout hands over its ownership. For a nested layout the item is
        // that layout, already emptied by the recursion; for a widget it is just the wrapper.
        delete item;
    }
}

} // namespace

// Sets up the frame that outlives the rebuilds: two scroll areas, their content widgets and the
// layouts left_ and detail_. Both layouts must be in place before rebuild() runs, as it fills them
// and uses their parent widgets as parents for the rows.
ScoreSectionsEditor::ScoreSectionsEditor(Score score, std::int64_t cursorMeasure, SongFormState::Apply apply,
                                         QWidget* parent)
    : QWidget(parent), state_(std::move(score), cursorMeasure, std::move(apply))
{
    registerSectionsSymbols();
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    auto* leftArea = new QScrollArea(this);
    leftArea->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so the rows stretch to the column.
    leftArea->setWidgetResizable(true);
    // Less the two margins of 18 this leaves 254 for a row, or less when a scroll bar takes its
    // share.
    leftArea->setFixedWidth(290);
    auto* leftContent = new QWidget(leftArea);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // colour set next would not show.
    leftContent->setAutoFillBackground(true);
    keepTokenColor(*leftContent, QPalette::Window, BrandColor::well());
    left_ = new QVBoxLayout(leftContent);
    left_->setContentsMargins(18, 18, 18, 18);
    left_->setSpacing(10);
    leftArea->setWidget(leftContent);

    QWidget* divider = designRule(this, 1, 0);

    auto* detailArea = new QScrollArea(this);
    detailArea->setFrameShape(QFrame::NoFrame);
    detailArea->setWidgetResizable(true);
    auto* detailContent = new QWidget(detailArea);
    detail_ = new QVBoxLayout(detailContent);
    detail_->setContentsMargins(22, 22, 22, 22);
    detail_->setSpacing(18);
    detailArea->setWidget(detailContent);

    body->addWidget(leftArea);
    body->addWidget(divider);
    // The stretch gives the detail column all the width beyond the fixed left column and the
    // divider.
    body->addWidget(detailArea, 1);
    rebuild();
}

// The existing rows carry blocks and indices of the former score, so they are replaced together
// with it.
void ScoreSectionsEditor::setScore(Score score, std::int64_t cursorMeasure)
{
    state_.setScore(std::move(score), cursorMeasure);
    rebuild();
}

// The way user actions reach the state. The operation runs before this returns, so callers may
// pass lambdas that capture their locals by reference. Its result is ignored and the rebuild
// happens either way; selecting a block depends on that, as it returns false and still has to move
// the highlight.
void ScoreSectionsEditor::change(const std::function<bool(SongFormState&)>& operation)
{
    operation(state_);
    rebuild();
}

void ScoreSectionsEditor::rebuild()
{
    clearSectionsLayout(left_);
    clearSectionsLayout(detail_);
    // The rows it lists have just been scheduled for deletion.
    playedRows_.clear();
    QWidget* column = left_->parentWidget();

    left_->addWidget(sectionsTitle("scores.sections.available", column));
    const auto focused = state_.focusedBlock();
    for (const SongFormState::Block& block : state_.writtenBlocks()) {
        // Focus is matched by measure range, not by name, so of two blocks that share a name just
        // the focused one is highlighted. Without a focused block no row is.
        left_->addWidget(availableRow(block, focused && focused->measures == block.measures));
    }
    left_->addSpacing(8);
    left_->addWidget(designRule(column, 0, 1));
    left_->addSpacing(8);
    left_->addWidget(sectionsTitle("scores.sections.played", column));
    left_->addWidget(sectionsHint(localized("scores.sections.drag.help"), column));
    const auto played = state_.playedBlocks();
    for (std::size_t i = 0; i < played.size(); ++i) {
        // The row gets its place counted from 0 and the number of rows, from which it tells
        // whether it can move earlier or later.
        QWidget* row =
            playedRow(played[i], static_cast<std::int64_t>(i), static_cast<std::int64_t>(played.size()));
        playedRows_.push_back(row);
        left_->addWidget(row);
    }
    std::vector<ScoreDropdown::Option> options;
    // An empty note becomes no note at all, which the dropdown option keeps apart from a text.
    for (const SongFormState::Option& option : state_.addToSongOptions())
        options.push_back({QString::fromStdString(option.value), option.label,
                           option.note.isEmpty() ? std::nullopt : std::optional<QString>(option.note)});
    addToSong_ = new AddToSongButton(
        std::move(options),
        [this](const QVariant& value) {
            // Copied out first, because the value is passed by reference and the queued call runs
            // after this callback has returned.
            const std::string picked = value.toString().toStdString();
            // Queued with the editor as context: the rebuild, which replaces this button, waits
            // until the pick is over, and Qt drops the call if the editor is destroyed before it
            // runs.
            QMetaObject::invokeMethod(
                this, [this, picked] { change([&](SongFormState& s) { return s.addToSong(picked); }); },
                Qt::QueuedConnection);
        },
        column);
    // The button stands for no row, so its drops carry no index and there is no row to mark.
    acceptSongDrops(addToSong_, std::nullopt, nullptr);
    reportQuickHelpHover(addToSong_, "guide.partitions.sections.order");
    left_->addWidget(addToSong_);
    // The link to reset the order is there just while the sections hold a form of their own.
    if (state_.sections().form()) {
        auto* reset = new SectionsLinkButton(localized("scores.sections.resetOrder"), column);
        connect(reset, &QAbstractButton::clicked, this,
                [this] { change([](SongFormState& s) { return s.resetOrder(); }); });
        left_->addWidget(reset, 0, Qt::AlignLeft);
    }
    // Takes up the spare height so that the rows stay at the top. It is an item of the layout like
    // the rows, so the next rebuild clears it and adds it anew.
    left_->addStretch(1);

    detail_->addWidget(detailPane());
    detail_->addStretch(1);
}

QWidget* ScoreSectionsEditor::availableRow(const SongFormState::Block& block, bool focused)
{
    auto* row = new AvailableSectionRow(block, focused, state_.isPlayed(block), left_->parentWidget());
    reportQuickHelpHover(row, "guide.partitions.sections.available");
    // The drag payload is made from the label, so an unnamed block can be selected but not
    // dragged.
    if (block.label)
        SongOrderDrag::makeDraggable(
            row, SongOrderDrag::sectionPayload(*block.label), localizedScoreSectionName(block.label),
            styleFont(BrandType::control(), QFont::DemiBold), SectionChip::tint(block.label).color(row));
    // The block is captured by value: the reference points into the list that rebuild() is
    // iterating, which is gone by the time of a click.
    connect(row, &QAbstractButton::clicked, this, [this, block] {
        change([&](SongFormState& s) {
            s.selectWritten(block);
            return false;
        });
    });
    return row;
}

// Builds one passage of the playing order: its number, counted from 1 for display, and the chip
// that selects, moves and removes it. Everything passed to the state uses the index counted from
// 0.
QWidget* ScoreSectionsEditor::playedRow(const SongFormState::Block& block, std::int64_t index,
                                        std::int64_t count)
{
    auto* row = new SongOrderRow(left_->parentWidget());
    reportQuickHelpHover(row, "guide.partitions.sections.order");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* position = new TokenLabel(localizedFormat("%lld", {index + 1}),
                                    BrandType::monospacedDigits(BrandType::font(10, QFont::DemiBold)),
                                    BrandColor::textTertiary(), row);
    position->setFixedWidth(16);
    position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* chip = new PlayedSectionChip(block, row);
    // The whole row picks and drags its passage, its number as well as its chip.
    for (QWidget* source : {static_cast<QWidget*>(chip), static_cast<QWidget*>(row)})
        SongOrderDrag::makeDraggable(
            source, SongOrderDrag::rowPayload(index), localizedScoreSectionName(block.label),
            styleFont(BrandType::caption(), QFont::Bold), SectionChip::tint(block.label).color(chip));
    // A tap beside the chip becomes a click on it, so the selection has a single handler.
    connect(row, &SongOrderRow::tapped, chip, &QAbstractButton::click);
    // The row is both the drop target and the widget that shows the drop mark.
    acceptSongDrops(row, index, row);
    connect(chip, &QAbstractButton::clicked, this, [this, block] {
        change([&](SongFormState& s) {
            s.selectPlayed(block);
            return false;
        });
    });
    // Moving earlier or later is offered to assistive technologies only, where it can move.
    if (index >= 1)
        chip->addSpokenAction({localized("scores.sections.a11y.earlier"), [this, index] {
                                   change([&](SongFormState& s) { return s.moveInSong(index, index - 1); });
                               }});
    if (index < count - 1)
        chip->addSpokenAction({localized("scores.sections.a11y.later"), [this, index] {
                                   change([&](SongFormState& s) { return s.moveInSong(index, index + 1); });
                               }});
    connect(chip->removeButton(), &QAbstractButton::clicked, this,
            [this, index] { change([&](SongFormState& s) { return s.removeFromSong(index); }); });
    layout->addWidget(position);
    layout->addWidget(chip, 1);
    return row;
}

// Makes a widget take drags of sections and passages. `row` is the index of the row dropped on, or
// none for the button under the list; `marked` is null where no drop mark is wanted.
void ScoreSectionsEditor::acceptSongDrops(QWidget* target, std::optional<std::int64_t> row,
                                          SongOrderRow* marked)
{
    ScoreDropDelegate delegate;
    // Judges a drag by its text and the target row alone, without the editor's state; text that
    // does not read as a payload is refused.
    delegate.accepts = [row](const QString& text) {
        const auto payload = SongOrderDrag::read(text);
        return payload && SongFormState::acceptsDrop(*payload, row);
    };
    if (marked != nullptr)
        delegate.targeted = [marked](bool entering) { marked->setDropMark(entering); };
    delegate.changes = left_->parentWidget();
    delegate.perform = [this, row](const QString& text) {
        const auto payload = SongOrderDrag::read(text);
        if (!payload)
            return;
        // After the drag has ended: the drop rebuilds the rows the drag started from.
        QMetaObject::invokeMethod(
            this, [this, p = *payload, row] { change([&](SongFormState& s) { return s.drop(p, row); }); },
            Qt::QueuedConnection);
    };
    SongOrderDrag::makeDropTarget(target, std::move(delegate));
}

// Builds the pane of the focused block. An unnamed block gets the name list, the bar grid and a
// hint; a named one also gets delete and, when the state finds its section, the rows for passes,
// endings and range.
QWidget* ScoreSectionsEditor::detailPane()
{
    auto* pane = new QWidget(detail_->parentWidget());
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    // The former dropdown is on its way to deletion, and the branch without a focused block makes
    // no new one.
    name_ = nullptr;
    const auto focused = state_.focusedBlock();
    if (!focused) {
        column->addWidget(new TokenLabel(localized("scores.sections.none"),
                                         BrandType::font(BrandType::control()), BrandColor::textTertiary(),
                                         pane));
        return pane;
    }
    reportQuickHelpHover(pane, "guide.partitions.sections.detail");
    // The header: colour, the name chosen among the standard names, the bar count, delete.
    auto* nameRow = new QWidget(pane);
    auto* names = new QHBoxLayout(nameRow);
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(14);
    std::vector<ScoreDropdown::Option> options;
    // The list offers standard names, so the current choice is found by the label's base; an
    // unnamed block has an empty one.
    const std::string base = focused->label ? ScoreSections::baseLabel(*focused->label) : std::string();
    // The option matching the base is shown with the section's full label, while its value stays
    // the standard name. The others show their plain names.
    for (const char* standard : standardSectionNames)
        options.push_back({QString::fromLatin1(standard),
                           localizedScoreSectionName(base == standard ? focused->label
                                                                      : std::optional<std::string>(standard)),
                           std::nullopt});
    // Its empty value equals the base of an unnamed block, so this is the choice shown for one.
    options.push_back({QString(), localized("scores.sections.noSection"), std::nullopt});
    name_ = new ScoreDropdown(
        localized("scores.section"), std::move(options),
        {[base] { return QVariant(QString::fromStdString(base)); },
         [this](const QVariant& value) {
             const std::string picked = value.toString().toStdString();
             // Queued for the same reason as the pick of a section to add: the rebuild replaces
             // this dropdown.
             QMetaObject::invokeMethod(
                 this, [this, picked] { change([&](SongFormState& s) { return s.pickName(picked); }); },
                 Qt::QueuedConnection);
         }},
        160, 200.0, nameRow);
    QFont barsFont = BrandType::font(BrandType::control());
    barsFont.setWeight(QFont::Medium);
    auto* bars = new TokenLabel(sectionsBars(focused->measures.last - focused->measures.first + 1), barsFont,
                                BrandColor::textSecondary(), nameRow);
    names->addWidget(new SectionColourBar(SectionChip::tint(focused->label).color(this), nameRow));
    names->addWidget(name_);
    names->addWidget(bars);
    // Stays null for an unnamed block, and the header is then built without a delete button.
    SectionsSymbolButton* remove = nullptr;
    if (focused->label) {
        remove = new SectionsSymbolButton("trash", localized("scores.sections.delete"),
                                          {{30, 24}, 12, QFont::Normal, true}, pane);
        connect(remove, &QAbstractButton::clicked, this,
                [this] { change([](SongFormState& s) { return s.deleteFocused(); }); });
    }
    column->addWidget(new SectionNameHeader(nameRow, remove, pane));
    // The section belongs to the state and may change with the next operation. The row builders
    // read it at once, and their handlers keep copies of numbers and patterns, not a reference to
    // it.
    if (const ScoreSections::Section* section = state_.focusedSection()) {
        column->addWidget(passesRow(*section));
        // Endings tell passes apart, so a section played once has no row for them.
        if (section->passes >= 2)
            column->addWidget(endingsRow(*section));
        column->addWidget(rangeRow(*section));
    }
    // The grid reads the state directly but sends its edits through change(), so they too end in a
    // rebuild.
    column->addWidget(new SectionBarGrid(
        state_, *focused, [this](const std::function<bool(SongFormState&)>& operation) { change(operation); },
        pane));
    column->addWidget(sectionsHint(
        localized(focused->label ? "scores.sections.detail.hint" : "scores.sections.unnamed.hint"), pane));
    return pane;
}

QWidget* ScoreSectionsEditor::passesRow(const ScoreSections::Section& section)
{
    auto* row = new QWidget(detail_->parentWidget());
    QHBoxLayout* layout = sectionsDetailRow(row);
    layout->addWidget(sectionsTitle("scores.sections.passes", row));
    auto* passes = new SectionsCapsule(row);
    // The choices run from 1 to 4; a section with another count has none of them selected.
    for (std::int64_t n = 1; n <= 4; ++n) {
        auto* choice = new SectionsOptionButton(
            localizedFormat("×%lld", {n}), section.passes == n,
            QString::fromStdString(localizedCount("a11y.sections.passes", n)), passes);
        choice->setToolTip(localized("scores.sections.passes.help"));
        connect(choice, &QAbstractButton::clicked, this,
                [this, n] { change([&](SongFormState& s) { return s.setPasses(n); }); });
        passes->add(choice);
    }
    layout->addWidget(passes);
    layout->addStretch(1);
    return row;
}

// Offers the ending patterns that suit the section's number of passes, then one chip for each
// ending it has now, with buttons that change its length by one bar.
QWidget* ScoreSectionsEditor::endingsRow(const ScoreSections::Section& section)
{
    auto* row = new QWidget(detail_->parentWidget());
    QHBoxLayout* layout = sectionsDetailRow(row);
    layout->addWidget(sectionsTitle("scores.sections.endingsTitle", row));
    const auto current = state_.sections().endingPattern(section.label);
    auto* patterns = new SectionsCapsule(row);
    for (const SongFormState::EndingOption& option : SongFormState::endingOptions(section.passes)) {
        auto* button = new SectionsOptionButton(option.title, option.pattern == current,
                                                localized(option.key), patterns);
        // The pattern is copied into the handler, as the loop's option is gone when the button is
        // clicked.
        connect(button, &QAbstractButton::clicked, this, [this, pattern = option.pattern] {
            change([&](SongFormState& s) { return s.setEndingPattern(pattern); });
        });
        patterns->add(button);
    }
    layout->addWidget(patterns);
    const auto endings = state_.sections().endingsInSection(section.label, state_.measureCount());
    // The index is the ending's position in this list, and changeEndingLength takes it as such. It
    // holds until the next change, which rebuilds the chips.
    for (std::size_t i = 0; i < endings.size(); ++i) {
        auto* chip = new SectionsStepper(QString::fromStdString(endings[i].passesLabel())
                                             + QStringLiteral(" ") + sectionsBars(endings[i].length()),
                                         4, row);
        auto* shorter = sectionsSymbolStep("minus", "scores.sections.ending.shorter", chip);
        connect(shorter, &QAbstractButton::clicked, this,
                [this, i] { change([&](SongFormState& s) { return s.changeEndingLength(i, -1); }); });
        auto* longer = sectionsSymbolStep("plus", "scores.sections.ending.longer", chip);
        connect(longer, &QAbstractButton::clicked, this,
                [this, i] { change([&](SongFormState& s) { return s.changeEndingLength(i, 1); }); });
        chip->setButtons(shorter, longer);
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    return row;
}

QWidget* ScoreSectionsEditor::rangeRow(const ScoreSections::Section& section)
{
    auto* row = new QWidget(detail_->parentWidget());
    QHBoxLayout* layout = sectionsDetailRow(row);
    const auto range = state_.sections().measureRange(section.label, state_.measureCount());
    // Without a range the row comes back with no title or steppers, and the caller adds it all the
    // same.
    if (!range)
        return row;
    layout->addWidget(sectionsTitle("scores.sections.measuresTitle", row));
    // A capsule of minus, "From bar 5" and plus.
    const auto stepper = [&](const char* key, std::int64_t value,
                             std::function<bool(SongFormState&, std::int64_t)> step) {
        auto* capsule = new SectionsStepper(localizedFormat(key, {value}), 6, row);
        auto* minus = sectionsSymbolStep("minus", std::string(key) + ".minus", capsule);
        auto* plus = sectionsSymbolStep("plus", std::string(key) + ".plus", capsule);
        connect(minus, &QAbstractButton::clicked, this,
                [this, step] { change([&](SongFormState& s) { return step(s, -1); }); });
        connect(plus, &QAbstractButton::clicked, this,
                [this, step] { change([&](SongFormState& s) { return step(s, 1); }); });
        capsule->setButtons(minus, plus);
        layout->addWidget(capsule);
    };
    // With a range of 5 to 8 this capsule shows 5, and its minus calls moveStartBy(-1); the next
    // one shows 8 and moves the end in the same way.
    stepper("scores.sections.from", range->first,
            [](SongFormState& s, std::int64_t d) { return s.moveStartBy(d); });
    stepper("scores.sections.to", range->last,
            [](SongFormState& s, std::int64_t d) { return s.moveEndBy(d); });
    layout->addStretch(1);
    return row;
}

} // namespace qv
