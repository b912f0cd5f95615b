/*
 * Edits lyrics as free text with a row per line below it, where the line can be tied to a measure
 * or set free. The state owns both text and anchors: typing goes through textEdited, while the row
 * controls go through toggleAnchor and setAnchor, which end in showState. All these paths rebuild
 * the rows from the state, so row widgets are short-lived and no pointers to them are kept. Much
 * of the care here is about not destroying a control that is still sending its signal.
 */
#include "ScorePanels/LyricsSheet.h"

#include "ScorePanels/SheetFrame.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/SteadyRoom.h"
#include "Shell/Views/TokenLabel.h"
#include "Shell/Views/ValueStepper.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/PlateBehind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

QLabel* lyricsSectionLabel(const char* key, QWidget* parent)
{
    QLabel* label = SheetFrame::label(localized(key).toUpper(), BrandType::font(10, QFont::Bold),
                                      BrandColor::textTertiary(), parent);
    // The capitals are the look: heard as written.
    label->setAccessibleName(localized(key));
    return label;
}

} // namespace

LyricsSheet::LyricsSheet(const Lyrics& lyrics, std::int64_t measureCount,
                         std::function<void(const Lyrics&)> commit, std::function<void()> cancel,
                         QWidget* parent)
    : QDialog(parent), state_(lyrics, measureCount), commit_(std::move(commit)), cancel_(std::move(cancel))
{
    QVBoxLayout* column =
        SheetFrame::begin(*this, "lyricsSheet", "scores.lyrics.title", "scores.lyrics.hint");
    column->addWidget(lyricsSectionLabel("scores.lyrics.text", this));
    editor_ = new QPlainTextEdit(this);
    editor_->setFont(BrandType::font(BrandType::control()));
    editor_->setFixedHeight(260);
    SheetFrame::styleTextWell(*editor_);
    editor_->setAccessibleName(localized("scores.lyrics.text"));
    // Set before the signal is connected: textEdited would otherwise call rebuildRows while rows_
    // and anchorList_ are still null.
    editor_->setPlainText(QString::fromStdString(state_.text()));
    connect(editor_, &QPlainTextEdit::textChanged, this, &LyricsSheet::textEdited);
    column->addWidget(editor_);
    column->addWidget(lyricsSectionLabel("scores.lyrics.anchors", this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    anchorList_ = new QWidget(scroll);
    rows_ = new QVBoxLayout(anchorList_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(4);
    scroll->setWidget(anchorList_);
    column->addWidget(scroll);
    SheetFrame::addButtons(
        *this, *column, [this] { this->cancel(); }, [this] { this->save(); });
    // Has to follow setWidget, which moves anchorList_ into the scroll area's viewport.
    // rebuildRows finds the scroll area two parents up; before that move it would reach this
    // dialog and fix its height instead.
    rebuildRows();
    // The anchor buttons take their colours when made: made again when the appearance changes.
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &LyricsSheet::rebuildRows);
}

// Rebuilds the rows directly instead of through showState, since the editor already holds this
// text.
void LyricsSheet::textEdited()
{
    state_.setText(editor_->toPlainText().toStdString());
    rebuildRows();
}

void LyricsSheet::showState()
{
    // The editor is rewritten only when its text differs, because setPlainText drops the cursor
    // position and the undo history. Blocking the signal keeps textEdited from sending the same
    // text back to the state.
    if (editor_->toPlainText().toStdString() != state_.text()) {
        const QSignalBlocker blocker(editor_);
        editor_->setPlainText(QString::fromStdString(state_.text()));
    }
    rebuildRows();
}

// Throws the rows away and makes one for each line of the state. The handlers capture a line's
// index, so any change to the lines has to be followed by this call, or a button would act on the
// wrong line.
void LyricsSheet::rebuildRows()
{
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // This may be running inside the click of a button in the very row being removed, so
            // the row is hidden now and destroyed once control is back in the event loop.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting a layout item does not delete its
        // widget; both need their own clean-up.
        delete item;
    }
    const auto lines = state_.lines();
    auto* scroll =
        anchorList_->parentWidget() != nullptr ? anchorList_->parentWidget()->parentWidget() : nullptr;
    // Room for 30 pixels a line within limits: one line gets 56, five get 150, and from eight on
    // the height stays at 240 and the list scrolls. An empty list gets 40 for its message.
    const int height = lines.empty() ? 40 : std::clamp(static_cast<int>(lines.size()) * 30, 56, 240);
    if (scroll != nullptr)
        scroll->setFixedHeight(height);
    if (lines.empty()) {
        rows_->addWidget(SheetFrame::label(localized("scores.lyrics.empty"),
                                           BrandType::font(BrandType::caption()), BrandColor::textSecondary(),
                                           anchorList_));
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* row = new QWidget(anchorList_);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        // A long line keeps to one line of its row, ending in an ellipsis.
        auto* text = new TokenLabel(QString::fromStdString(lines[i]), BrandType::font(BrandType::caption()),
                                    BrandColor::text(), row);
        text->setObjectName(QStringLiteral("anchorLine"));
        text->setElided(true);
        layout->addWidget(text, 1);
        auto* anchorControls = new QHBoxLayout;
        anchorControls->setSpacing(6);
        layout->addLayout(anchorControls);
        const auto anchor = state_.anchor(i);
        auto* button = new QPushButton(anchor ? localizedFormat("scores.lyrics.measure", {*anchor})
                                              : localized("scores.lyrics.free"),
                                       row);
        button->setObjectName(QStringLiteral("anchorButton"));
        button->setFlat(true);
        button->setFixedWidth(66);
        QFont anchorFont = BrandType::font(BrandType::caption());
        anchorFont.setWeight(QFont::DemiBold);
        button->setFont(BrandType::monospacedDigits(anchorFont));
        // A tied line's button takes the accent, a free line's stays faint.
        const QColor ink = anchor ? BrandColor::accent().color(this) : BrandColor::textTertiary().color(this);
        button->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: transparent; color: %1; border: none; padding: 4px 0; }")
                .arg(ink.name(QColor::HexArgb)));
        layPlateBehind(*button, 4, [button, anchor] {
            return anchor ? BrandColor::accent().color(button, 0.18) : BrandColor::text().color(button, 0.1);
        });
        button->setToolTip(localized("scores.lyrics.anchor.help"));
        connect(button, &QPushButton::clicked, this, [this, i] { toggleAnchor(i); });
        anchorControls->addWidget(button);
        // The upper end is at least 1, so a score with no measures still gives a valid range of 1
        // to 1. A free line starts at 1, which is not seen because its stepper is hidden.
        auto* stepper =
            new ValueStepper(1, static_cast<int>(std::max<std::int64_t>(state_.measureCount(), 1)),
                             static_cast<int>(anchor.value_or(1)), row);
        stepper->setObjectName(QStringLiteral("anchorStepper"));
        stepper->setFixedWidth(22);
        stepper->setAccessibleName(localized("scores.lyrics.anchor.help"));
        stepper->setSpokenValue(
            [](int measure) { return localizedFormat("a11y.timeline.measure", {measure}); });
        connect(stepper, &ValueStepper::valueChanged, this, [this, i](int value) { setAnchor(i, value); });
        anchorControls->addWidget(stepper);
        // A free line has no measure to step: the stepper keeps its room, unseen and inert.
        stepper->setEnabled(anchor.has_value());
        if (!anchor) {
            keepRoomWhenHidden(*stepper);
            stepper->hide();
        }
        rows_->addWidget(row);
    }
}

// Rebuilds at once, inside the button's click; that works because rebuildRows puts off destroying
// the old row.
void LyricsSheet::toggleAnchor(std::size_t line)
{
    state_.toggleAnchor(line);
    showState();
}

void LyricsSheet::setAnchor(std::size_t line, std::int64_t measure)
{
    state_.setAnchor(measure, false, line);
    // The state changes at once, so a save straight afterwards includes the new measure, but the
    // rebuild waits for the event loop: the stepper that called is still handling its own change.
    // With the sheet as context, the waiting call is dropped if the sheet is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { showState(); }, Qt::QueuedConnection);
}

// The lyrics are built from the state at this moment, so text and anchors go out together. The
// callback is called unchecked and must not be empty, as in cancel.
void LyricsSheet::save()
{
    commit_(state_.builtLyrics());
}

void LyricsSheet::cancel()
{
    cancel_();
}

} // namespace qv
