/*
 * Builds the palette column once and from then on updates its keys, readout, refusal line and
 * pickers in place. A click calls an operation of the controller, and the lit keys are set from
 * the controller's state in refresh(), which runs on each changed signal. Keys are matched to
 * their values by position: figureKeys_, restKeys_ and groupKeys_ follow figureValues(),
 * restValues() and Tuplet::common(), so the lists and the keys must keep one order. The navigation
 * marks work differently: EditorMarksPalette makes a new NotationPalette when its input changes
 * and swaps it in without disturbing the scroll position or the focus.
 */
#include "ScoreEditor/EditorPalette.h"

#include "Notation/MusicTermNames.h"
#include "ScoreEditor/EditorPickers.h"
#include "ScoreEditor/PaletteTexts.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/TokenStyle.h"
#include "ScorePanels/NotationPalette.h"
#include "ScorePanels/NoteLinkPickers.h"
#include "ScoreWidgets/PaletteGridColumns.h"
#include "ScoreWidgets/PaletteRubric.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/WarningLine.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr int paletteKeyGap = 8;

// The text wraps, so a long translation grows downwards within the fixed column width.
QLabel* paletteTextLabel(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                         QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BrandType::textFont(style));
    TokenStyle::colourLabel(label, color);
    label->setWordWrap(true);
    return label;
}

QLabel* paletteCaption(std::string_view key, QWidget* parent)
{
    auto* caption =
        paletteTextLabel(localized(key).toUpper(), BrandType::label(), BrandColor::textTertiary(), parent);
    // The capitals are the look: heard as written.
    caption->setAccessibleName(localized(key));
    caption->setContentsMargins(0, 2, 0, 0);
    return caption;
}

// Places each key by its index alone; PaletteGridColumns decides which cell that is. The grid has
// no parent until the caller adds it to a layout.
QGridLayout* paletteGrid(const std::vector<PaletteKey*>& keys)
{
    QGridLayout* grid = PaletteGridColumns::make();
    for (std::size_t index = 0; index < keys.size(); ++index)
        PaletteGridColumns::place(*grid, keys[index], static_cast<int>(index));
    return grid;
}

QHBoxLayout* paletteRow(const std::vector<PaletteKey*>& keys)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(paletteKeyGap);
    for (PaletteKey* key : keys)
        row->addWidget(key);
    // The stretch takes up the spare width, so the keys stay together at the leading edge.
    row->addStretch(1);
    return row;
}

void describeKey(PaletteKey& key, const QString& text)
{
    key.setToolTip(text);
    key.setAccessibleName(text);
}

} // namespace

// The order is both the display order and the index into figureKeys_: refreshFigures() reads
// figureValues()[index] for the key at that index.
const std::vector<RhythmicValue>& EditorPalette::figureValues()
{
    static const std::vector<RhythmicValue> values{
        RhythmicValue::doubleWhole,  RhythmicValue::whole,       RhythmicValue::half,
        RhythmicValue::quarter,      RhythmicValue::eighth,      RhythmicValue::sixteenth,
        RhythmicValue::thirtySecond, RhythmicValue::sixtyFourth, RhythmicValue::oneHundredTwentyEighth};
    return values;
}

// Fewer values than there are figures: a shown rest of another length, such as a thirty-second,
// lights no rest key.
const std::vector<RhythmicValue>& EditorPalette::restValues()
{
    static const std::vector<RhythmicValue> values{RhythmicValue::whole, RhythmicValue::half,
                                                   RhythmicValue::quarter, RhythmicValue::eighth,
                                                   RhythmicValue::sixteenth};
    return values;
}

EditorPalette::EditorPalette(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("editorPalette"));
    setFixedWidth(columnWidth);
    // Made with an empty glyph and no name. refreshFigures() supplies both, since they change with
    // the dots and the group being shown.
    for (RhythmicValue value : figureValues())
        figureKeys_.push_back(addKey({}, [this, value] { editor_.chooseFigure(value); }));
    // The order matters: dotKeys_[0] is one dot and dotKeys_[1] is two, and both the descriptions
    // below and refreshFigures() count on it.
    for (int count : {1, 2})
        dotKeys_.push_back(addKey(PaletteKey::dots(count), [this, count] { editor_.toggleDots(count); }));
    for (RhythmicValue value : restValues())
        restKeys_.push_back(addKey({}, [this, value] { editor_.chooseRest(value); }));
    for (const Tuplet& tuplet : Tuplet::common()) {
        PaletteKey* key = addKey(PaletteKey::group(tuplet), [this, tuplet] { editor_.toggleGroup(tuplet); });
        // Set once, because a group key's glyph and texts do not depend on the editor's state,
        // unlike those of the figure and rest keys.
        key->setToolTip(PaletteTexts::groupKeyHelp(tuplet));
        key->setAccessibleName(
            QString::fromStdString(MusicTermNames::tupletName(tuplet.count(), tuplet.inTimeOf())));
        key->setAccessibleDescription(
            QString::fromStdString(MusicTermNames::tupletExplanation(tuplet.count(), tuplet.inTimeOf())));
        groupKeys_.push_back(key);
    }
    describeKey(*dotKeys_[0], localized("scores.dotted"));
    describeKey(*dotKeys_[1], localized("scores.dotted.double"));
    muteKey_ = addKey(PaletteKey::symbol("xmark", 13), [this] { editor_.toggleMute(); });
    // A rest selected alone cannot be muted: the key dims further than a palette key out of use.
    muteKey_->setDisabledOpacity(0.4);
    describeKey(*muteKey_, localized("scores.muted"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(paletteKeyGap);
    durationSection_ = new PaletteRubric(localized("scores.palette.duration"), "duration", defaults, this);
    auto* durations = new QWidget;
    auto* stack = new QVBoxLayout(durations);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(paletteKeyGap);
    stack->addWidget(paletteCaption("scores.figure", durations));
    stack->addLayout(paletteGrid(figureKeys_));
    stack->addWidget(paletteCaption("scores.dotted", durations));
    // Adding the row to a layout that belongs to `durations` also moves the keys there, although
    // addKey() made them children of the palette.
    stack->addLayout(paletteRow(dotKeys_));
    stack->addWidget(paletteCaption("scores.rests", durations));
    stack->addLayout(paletteRow(restKeys_));
    stack->addWidget(paletteCaption("scores.group", durations));
    stack->addLayout(paletteGrid(groupKeys_));
    auto* readout = new QVBoxLayout;
    readout->setSpacing(3);
    readoutName_ = paletteTextLabel({}, BrandType::caption(), BrandColor::music(), durations);
    QFont nameFont = BrandType::font(11, BrandWeight::semibold);
    readoutName_->setFont(nameFont);
    readoutBeats_ = paletteTextLabel({}, BrandType::caption(), BrandColor::textTertiary(), durations);
    // Digits of equal width keep the number from shifting sideways as the beats change.
    readoutBeats_->setFont(BrandType::monospacedDigits(BrandType::font(BrandType::caption())));
    readout->addWidget(readoutName_);
    readout->addWidget(readoutBeats_);
    stack->addLayout(readout);
    durationSection_->setContent(durations);
    column->addWidget(durationSection_);
    // Stands between the two sections, not inside one, so it can still be read when the duration
    // section is folded away.
    auto* refusal = new WarningLine(this);
    refusalLine_ = refusal;
    refusalLine_->setObjectName(QStringLiteral("paletteRefusal"));
    refusalLine_->setFont(BrandType::font(10, BrandWeight::medium));
    // The left margin is the room the warning line sets aside for its symbol, so the text starts
    // beside it.
    refusalLine_->setContentsMargins(refusal->symbolRoom(), 6, 0, 6);
    column->addWidget(refusalLine_);
    playSection_ = new PaletteRubric(localized("scores.palette.play"), "play", defaults, this);
    auto* playing = new QWidget;
    auto* playingStack = new QVBoxLayout(playing);
    playingStack->setContentsMargins(0, 0, 0, 0);
    playingStack->setSpacing(paletteKeyGap);
    playHint_ = paletteTextLabel(localized("scores.palette.play.hint"), BrandType::caption(),
                                 BrandColor::textTertiary(), playing);
    playingStack->addWidget(playHint_);
    gracePicker_ = new GracePicker(
        [this](const std::optional<GraceChoice>& choice) {
            // A cleared choice arrives as an empty optional and becomes setGrace(0,
            // NoteLink::none, true). A real choice passes its own offset and link, with false as
            // the last argument.
            editor_.setGrace(choice ? choice->offset : 0, choice ? choice->link : NoteLink::none, !choice);
        },
        playing);
    linkPicker_ = new LinkPicker([this](NoteLink link) { editor_.setLink(link); }, playing);
    playingStack->addWidget(
        EditorPickers::noteSection(editor_, muteKey_, linkPicker_, gracePicker_, playing));
    playSection_->setContent(playing);
    column->addWidget(playSection_);

    connect(&editor_, &ScoreEditorController::changed, this, &EditorPalette::refresh);
    // The first refresh comes after every key, label and picker exists, as it uses them without
    // testing for null.
    refresh();
}

// The key starts as a child of the palette. The palette is also the context of the connection, so
// the action, which captures `this`, is not called once the palette is gone.
PaletteKey* EditorPalette::addKey(PaletteKey::Glyph glyph, std::function<void()> action)
{
    auto* key = new PaletteKey(std::move(glyph), this);
    connect(key, &QAbstractButton::clicked, this, std::move(action));
    return key;
}

void EditorPalette::refresh()
{
    refreshFigures();
    refreshPlaying();
}

void EditorPalette::refreshFigures()
{
    const NotatedDuration shown = editor_.shownFigure();
    const std::optional<Tuplet> shownTuplet = editor_.shownTuplet();
    const bool rest = editor_.selectedRest();
    // The glyphs are drawn with 0 to 2 dots, matching the two dot keys.
    const int dots = std::clamp(shown.dots(), 0, 2);
    for (std::size_t index = 0; index < figureKeys_.size(); ++index) {
        // The glyph and the name follow the figure the key would write, dots and group included.
        const NotatedDuration figure(figureValues()[index], dots, shown.tuplet());
        PaletteKey& key = *figureKeys_[index];
        // Only the base value is compared, so a dotted quarter lights the quarter key. A selected
        // rest lights a key in the rest row instead, so the two rows are never lit together.
        key.setOn(!rest && shown.value() == figure.value());
        key.setGlyph(PaletteKey::figure(figure, false));
        describeKey(key, QString::fromStdString(MusicTermNames::durationName(figure, false)));
    }
    // Index 0 stands for one dot and index 1 for two: with shown.dots() at 2 only the second key
    // is lit, and at 0 neither is.
    for (std::size_t index = 0; index < dotKeys_.size(); ++index)
        dotKeys_[index]->setOn(shown.dots() == static_cast<int>(index) + 1);
    for (std::size_t index = 0; index < restKeys_.size(); ++index) {
        const NotatedDuration figure(restValues()[index], dots, shown.tuplet());
        PaletteKey& key = *restKeys_[index];
        key.setOn(rest && shown.value() == figure.value());
        key.setGlyph(PaletteKey::figure(figure, true));
        describeKey(key, PaletteTexts::restKeyHelp(figure, editor_.score()));
    }
    // With no tuplet shown the optional is empty and equals none of the groups, so all these keys
    // go off.
    for (std::size_t index = 0; index < groupKeys_.size(); ++index)
        groupKeys_[index]->setOn(shownTuplet == Tuplet::common()[index]);
    readoutName_->setText(QString::fromStdString(MusicTermNames::durationName(shown, rest)));
    readoutBeats_->setText(PaletteTexts::beats(PaletteTexts::beatsOf(shown, editor_.score())));
    QString refusal;
    // A group refusal comes first; a move refusal is shown only when there is none. With neither,
    // the text stays empty and the line is hidden, so it takes no room in the column.
    if (const auto& group = editor_.groupRefusal())
        refusal = PaletteTexts::groupRefusal(*group);
    else if (const auto& move = editor_.moveRefusal())
        refusal = *move;
    refusalLine_->setText(refusal);
    refusalLine_->setVisible(!refusal.isEmpty());
}

// Unlike the duration keys, the pickers here depend on hasPitchedSelection(), and the hint shows
// exactly when that is false.
void EditorPalette::refreshPlaying()
{
    playHint_->setVisible(!editor_.hasPitchedSelection());
    const TranscribedNote* single = editor_.singleSelectedNote();
    // Without a single selected note the key is off but can still be pressed. A single rest turns
    // it off and disables it.
    const bool muted = single != nullptr && !single->isRest() && single->isMuted();
    muteKey_->setOn(muted);
    muteKey_->setEnabled(single == nullptr || !single->isRest());
    const bool pitched = editor_.hasPitchedSelection();
    gracePicker_->setCurrent(GraceChoice::current(editor_.score().notes, editor_.selection()), pitched);
    linkPicker_->setCurrent(selectionLink(editor_.score().notes, editor_.selection()), pitched);
}

EditorMarksPalette::EditorMarksPalette(ScoreEditorController& editor, DefaultsStore& defaults,
                                       QWidget* parent)
    : QWidget(parent), editor_(editor), defaults_(defaults)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    remake();
    connect(&editor_, &ScoreEditorController::changed, this, &EditorMarksPalette::remake);
}

void EditorMarksPalette::remake()
{
    const ScoreMarks& marks = editor_.score().marks;
    const MeasureRange measures = editor_.targetMeasures();
    // shownMarks_ is empty until the first build and an empty optional equals no marks, so the
    // constructor's call always builds. Later changes that leave both values alone, such as a
    // cursor step within one measure, keep the existing keys with their focus.
    if (shownMarks_ == marks && shownMeasures_ == measures)
        return;
    shownMarks_ = marks;
    shownMeasures_ = measures;
    auto* fresh = new NotationPalette(
        marks, measures,
        [this](const ScoreMarks& changed) {
            // The palette hands over the marks as a whole, and they go to the draft in one edit.
            editor_.applyDraftEdit([&changed](ScoreDraft& draft) { draft.setMarks(changed); });
        },
        defaults_, this);
    // The first palette has no predecessor, so the careful exchange below is not needed.
    if (palette_ == nullptr) {
        layout()->addWidget(fresh);
        palette_ = fresh;
        return;
    }
    // The scrolled column must stay where it is: the new keys are shown and laid out before
    // they take the old ones' place, so that the column never shrinks under them, and the
    // pressed key hands the focus to its new self before it goes, so that the column does not
    // scroll to whatever would take the focus next.
    fresh->show();
    // Carries out the pending layout requests now instead of on the next turn of the event loop,
    // so the new keys have their size before the exchange.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // replaceWidget() returns the old layout item, which the caller owns, hence the delete. The
    // old palette widget itself is not deleted by this and remains a child until deleteLater()
    // takes effect.
    delete layout()->replaceWidget(palette_, fresh);
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && palette_->isAncestorOf(focused)) {
        // The matching key is found by its accessible name. If the new palette has no key of that
        // name, the focus is cleared instead of passing to a neighbour when the old palette is
        // hidden.
        if (QAbstractButton* key = fresh->key(focused->accessibleName()))
            key->setFocus(Qt::OtherFocusReason);
        else
            focused->clearFocus();
    }
    // The press that changes the marks runs inside the palette: it goes once the press is over.
    palette_->hide();
    palette_->deleteLater();
    // Assigned last, since the steps above still need palette_ to mean the old one.
    palette_ = fresh;
}

} // namespace qv
