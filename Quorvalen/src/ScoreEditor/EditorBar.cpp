#include "ScoreEditor/EditorBar.h"

#include "PedalWindow/QuickHelpHover.h"
#include "ScoreEditor/EditorSymbols.h"
#include "ScoreEditor/ScoreEditorView.h"
#include "ScoreEditor/ScoreFileGroup.h"
#include "ScorePickers/EditorPickers.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/TempoField.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qv {

namespace {

QHBoxLayout* barGroupLayout(QWidget* group, int spacing)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->setSizeConstraint(QLayout::SetFixedSize);
    return row;
}

BrandIconButton* barIconButton(const char* symbol, std::string_view label, const char* topic, QWidget* parent)
{
    auto* button = new BrandIconButton(symbol, localized(label), parent);
    reportHover(button, topic);
    return button;
}

} // namespace

std::string_view transcriptionDisplayTitleKey(TranscriptionDisplay display)
{
    switch (display) {
    case TranscriptionDisplay::tab:
        return "transcription.view.tab";
    case TranscriptionDisplay::staff:
        return "transcription.view.staff";
    case TranscriptionDisplay::both:
        break;
    }
    return "transcription.view.both";
}

TranscriptionDisplay storedTranscriptionDisplay(const DefaultsStore* defaults)
{
    if (defaults == nullptr)
        return TranscriptionDisplay::tab;
    return transcriptionDisplayFromRaw(defaults->text("transcriptionDisplay").value_or(""))
        .value_or(TranscriptionDisplay::tab);
}

EditorBar::EditorBar(ScoreEditorView& editor, DefaultsStore* defaults, QWidget* parent)
    : GroupRow(18, 10, parent), editor_(editor), defaults_(defaults)
{
    setObjectName(QStringLiteral("editorBar"));
    registerEditorSymbols();
    addGroup(transportGroup());
    addGroup(editingGroup());
    addGroup(EditorPickers::headerPickers(editor_, this));
    addGroup(tempoGroup());
    addGroup(displayGroup(storedTranscriptionDisplay(defaults)));
    files_ = new ScoreFileGroup(editor_, defaults, this);
    addGroup(files_);
    connect(&editor_, &ScoreEditorView::changed, this, &EditorBar::refresh);
    refresh();
}

QWidget* EditorBar::transportGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = barGroupLayout(group, 8);
    play_ = new BrandButton(BrandButtonKind::primary, localized("scores.play"), group);
    play_->setToolTip(localized("scores.play.help"));
    reportHover(play_, "guide.partitions.bar.play");
    connect(play_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::togglePlayback);
    rewind_ = barIconButton("backward.end.fill", "scores.rewind", "guide.partitions.bar.home", group);
    connect(rewind_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::rewind);
    loop_ = new BrandToggle("repeat", std::nullopt, localized("partitions.loop"), false, group);
    loop_->setToolTip(localized("scores.loop"));
    reportHover(loop_, "guide.partitions.bar.loop");
    connect(loop_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::toggleLoop);
    row->addWidget(play_);
    row->addWidget(rewind_);
    row->addWidget(loop_);
    return group;
}

QWidget* EditorBar::editingGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = barGroupLayout(group, 6);
    undo_ = barIconButton("arrow.uturn.backward", "scores.undo", "guide.partitions.bar.undo", group);
    connect(undo_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::undo);
    deleteRest_ = barIconButton("trash", "scores.delete.rest", "guide.partitions.bar.delete", group);
    connect(deleteRest_, &QAbstractButton::clicked, this,
            [this] { editor_.deleteSelectedNote(*editor_.selection().begin(), false); });
    deleteClose_ = barIconButton("arrow.left.to.line", "scores.delete.close", "guide.partitions.bar.delete", group);
    connect(deleteClose_, &QAbstractButton::clicked, this,
            [this] { editor_.deleteSelectedNote(*editor_.selection().begin(), true); });
    backspace_ = barIconButton("delete.left", "scores.backspace", "guide.partitions.bar.delete", group);
    connect(backspace_, &QAbstractButton::clicked, this,
            [this] { editor_.applyDraftEdit([](ScoreDraft& draft) { draft.deleteBackward(); }); });
    cursorBack_ = barIconButton("chevron.left", "scores.cursor.back", "guide.partitions.bar.cursor", group);
    connect(cursorBack_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::stepCursorBack);
    cursorForward_ = barIconButton("chevron.right", "scores.cursor.forward", "guide.partitions.bar.cursor", group);
    connect(cursorForward_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::stepCursorForward);
    cursorEnd_ = barIconButton("chevron.right.to.line", "scores.cursor.end", "guide.partitions.bar.cursor", group);
    connect(cursorEnd_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::moveCursorToEnd);
    status_ = new QLabel(group);
    status_->setObjectName(QStringLiteral("editorStatus"));
    status_->setContentsMargins(6, 0, 0, 0);
    reportHover(status_, "guide.partitions.bar.status");
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, status_, [this] { styleStatus(); });
    clear_ = barIconButton("xmark.circle.fill", "scores.deselect", "guide.partitions.bar.status", group);
    clear_->setFixedSize(18, 18);
    connect(clear_, &QAbstractButton::clicked, &editor_, &ScoreEditorView::clearStatusSelection);
    for (QWidget* child : std::initializer_list<QWidget*>{undo_, deleteRest_, deleteClose_, backspace_, cursorBack_,
                                                          cursorForward_, cursorEnd_, status_, clear_})
        row->addWidget(child);
    return group;
}

QWidget* EditorBar::tempoGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = barGroupLayout(group, 6);
    auto* metronome = new BrandMusicLabel(QStringLiteral("♩"), BrandType::caption(), BrandColor::textTertiary(), group);
    tempo_ = new TempoField(editor_.score().tempo.bpm(), 1, TempoRange{30, 300}, true, 12, BrandColor::text(), group);
    reportHover(group, "guide.partitions.bar.tempo");
    connect(tempo_, &TempoField::bpmChanged, &editor_, &ScoreEditorView::setTempo);
    row->addWidget(metronome);
    row->addWidget(tempo_);
    return group;
}

QWidget* EditorBar::displayGroup(TranscriptionDisplay shown)
{
    std::vector<BrandSegment::Option> options;
    for (TranscriptionDisplay display : allTranscriptionDisplays)
        options.push_back({QString::fromStdString(std::string(rawValue(display))),
                           localized(transcriptionDisplayTitleKey(display))});
    display_ = new BrandSegment({}, options, QString::fromStdString(std::string(rawValue(shown))), this);
    reportHover(display_, "guide.partitions.bar.display");
    connect(display_, &BrandSegment::selected, this, [this](const QVariant& option) {
        const auto display = transcriptionDisplayFromRaw(option.toString().toStdString());
        if (!display)
            return;
        display_->setSelection(option);
        if (defaults_ != nullptr)
            defaults_->setText("transcriptionDisplay", rawValue(*display));
        emit displayChosen(*display);
    });
    return display_;
}

void EditorBar::styleStatus()
{
    const QColor colour = (statusEmphasised_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this);
    status_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
}

void EditorBar::refresh()
{
    const bool playing = editor_.isPlaying();
    play_->setText(localized(playing ? "scores.stop" : "scores.play"));
    play_->setSymbol(playing ? "stop.fill" : "play.fill");
    play_->setEnabled(!editor_.score().isEmpty());
    const ScorePlayback& transport = editor_.transport();
    loop_->setEnabled(transport.region.has_value());
    loop_->setOn(transport.looping && transport.region.has_value());
    undo_->setEnabled(editor_.draft().canUndo());
    tempo_->setBpm(editor_.score().tempo.bpm());
    const bool single = editor_.selection().size() == 1;
    deleteRest_->setVisible(single);
    deleteClose_->setVisible(single);
    backspace_->setVisible(!single);

    const ScoreEditorView::StatusLine line = editor_.statusLine();
    status_->setText(line.text);
    QFont font = BrandType::font(11, line.emphasised ? BrandWeight::semibold : BrandWeight::regular);
    status_->setFont(font);
    statusEmphasised_ = line.emphasised;
    styleStatus();
    clear_->setVisible(line.clearable);
    files_->refresh();
}

} // namespace qv
