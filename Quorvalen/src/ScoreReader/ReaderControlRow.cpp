#include "ScoreReader/ReaderControlRow.h"

#include "ScoreEditor/EditorBar.h"
#include "ScorePickers/DrumToggle.h"
#include "ScoreSections/SectionsSymbols.h"
#include "ScoreSections/SectionsWidgets.h"
#include "Scores/PartitionsFacts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QSizePolicy>

#include <algorithm>

namespace qv {

namespace {

// The title block's ideal width: a longer title ends in an ellipsis rather than pushing
// the view group onto a line of its own.
constexpr int titleBlockWidth = 200;
// Between the two groups of the one row: its spacing, a space of at least 12, its spacing.
constexpr int wideGap = 16 + 12 + 16;

// Controls of the row take the keyboard by Tab only: a click leaves the focus with the
// reader, so the space key keeps playing and stopping.
template <typename Control> Control* readerControl(Control* control, const char* topic)
{
    control->setFocusPolicy(Qt::TabFocus);
    if (topic != nullptr)
        reportQuickHelpHover(control, topic);
    return control;
}

QBoxLayout* readerGroupRow(QWidget* group, int spacing)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

ReaderControlRow::ReaderControlRow(QWidget* parent) : QWidget(parent)
{
    registerSectionsSymbols();
    transport_ = new QWidget(this);
    QBoxLayout* transportRow = readerGroupRow(transport_, 12);
    play_ = readerControl(new BrandButton(BrandButtonKind::primary, localized("scores.play"), transport_),
                          "guide.partitions.play.play");
    play_->setToolTip(localized("scores.play.help"));
    rewind_ = readerControl(new BrandIconButton("backward.end.fill", localized("scores.rewind"), transport_),
                            "guide.partitions.bar.home");
    loop_ = readerControl(
        new BrandToggle("repeat", std::nullopt, localized("partitions.loop"), false, transport_),
        "guide.partitions.bar.loop");
    loop_->setToolTip(localized("scores.loop"));
    auto* steps = new QHBoxLayout;
    steps->setSpacing(8);
    steps->addWidget(rewind_);
    steps->addWidget(loop_);
    QWidget* divider = designRule(transport_, 1, 30);
    title_ =
        new TokenLabel(QString(), BrandType::font(BrandType::sectionTitle()), BrandColor::text(), transport_);
    title_->setElided(true);
    facts_ = new PartitionsFacts(transport_);
    // In a title block at its 200 points the facts wrap: their height follows the width
    // rather than staying that of one line.
    facts_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    titleBlock_ = new QVBoxLayout;
    titleBlock_->setSpacing(3);
    titleBlock_->addWidget(title_);
    titleBlock_->addWidget(facts_);
    title_->setMinimumWidth(titleBlockWidth);
    transportRow->addWidget(play_);
    transportRow->addLayout(steps);
    transportRow->addWidget(divider);
    transportRow->addLayout(titleBlock_, 1);

    view_ = new QWidget(this);
    QBoxLayout* viewRow = readerGroupRow(view_, 10);
    std::vector<BrandSegment::Option> options;
    for (TranscriptionDisplay display : allTranscriptionDisplays)
        options.push_back(
            {QString::fromStdString(std::string(rawValue(display))), localized(labelKey(display))});
    display_ = new BrandSegment({}, options, QStringLiteral("both"), view_);
    display_->setToolTip(localized("partitions.display"));
    reportQuickHelpHover(display_, "guide.partitions.bar.display");
    for (BrandSegmentCell* cell : display_->cells())
        cell->setFocusPolicy(Qt::TabFocus);
    // The drum switch shows what the row was last told and hands each click to the window,
    // which stores the shared setting and shows the row again.
    drums_ = readerControl(
        new DrumToggle(
            {[this] { return showsDrums_; }, [this](const bool& shown) { emit drumsToggled(shown); }}, view_),
        "guide.partitions.tools.drums");
    edit_ = readerControl(
        new BrandButton(BrandButtonKind::secondary, localized("partitions.editShort"), view_), nullptr);
    edit_->setSymbol("pencil");
    viewRow->addWidget(display_);
    viewRow->addWidget(drums_);
    viewRow->addWidget(edit_);

    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(transport_, 1);
    layout_->addWidget(view_, 0);

    connect(play_, &QAbstractButton::clicked, this, &ReaderControlRow::playPressed);
    connect(rewind_, &QAbstractButton::clicked, this, &ReaderControlRow::rewindPressed);
    connect(loop_, &QAbstractButton::clicked, this, &ReaderControlRow::loopPressed);
    connect(edit_, &QAbstractButton::clicked, this, &ReaderControlRow::editPressed);
    connect(display_, &BrandSegment::selected, this, [this](const QVariant& option) {
        if (const auto display = transcriptionDisplayFromRaw(option.toString().toStdString()))
            emit displayChosen(*display);
    });
    arrange();
}

void ReaderControlRow::show(const State& state)
{
    play_->setText(localized(state.playing ? "scores.stop" : "scores.play"));
    play_->setSymbol(state.playing ? "stop.fill" : "play.fill");
    play_->setEnabled(state.hasNotes);
    loop_->setEnabled(state.hasRegion);
    loop_->setOn(state.looping && state.hasRegion);
    display_->setSelection(QString::fromStdString(std::string(rawValue(state.display))));
    drums_->setVisible(state.hasDrums);
    showsDrums_ = state.showsDrums;
    drums_->refresh();
    title_->setText(state.title);
    title_->setToolTip(state.title);
    facts_->setFacts(state.facts, state.chords);
    arrange();
}

void ReaderControlRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ReaderControlRow::arrange()
{
    // The one row needs the transport with its title block at its ideal width, the gap and
    // the view group; the title's own length does not count.
    const int block = std::max(titleBlockWidth, titleBlock_->minimumSize().width());
    const int transport = transport_->sizeHint().width() - titleBlock_->sizeHint().width() + block;
    const int wide = transport + wideGap + view_->sizeHint().width();
    const bool compact = width() < wide;
    if (compact == compact_ && layout_->count() > 0)
        return;
    compact_ = compact;
    layout_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->setSpacing(compact ? 12 : wideGap);
    layout_->setAlignment(view_, compact ? Qt::AlignLeft : Qt::AlignRight);
}

} // namespace qv
