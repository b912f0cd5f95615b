/*
 * Builds the header row and keeps its drum switch in step with the score and the stored flag. The
 * child widgets work on the controller or the stored settings themselves; the header only passes
 * on the chosen display and decides whether the switch shows. All of them have the header as
 * parent, so Qt deletes them with it.
 */
#include "ScoreEditor/CompactHeader.h"

#include "ScoreEditor/DisplayPicker.h"
#include "ScoreEditor/EditorPickers.h"
#include "ScoreEditor/EditorStatusLine.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreTitleButton.h"
#include "ScoreEditor/StoredFlag.h"
#include "ScoreEditor/TempoItem.h"
#include "ScorePickers/DrumToggle.h"
#include "Shell/Localization/Localizer.h"

#include <QHBoxLayout>

namespace qv {

CompactHeader::CompactHeader(ScoreEditorController& editor, DefaultsStore* defaults, StoredFlag& drums,
                             QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("compactHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    title_ = new ScoreTitleButton(editor_, this);
    status_ = new EditorStatusLine(editor_, this);
    QWidget* pickers = EditorPickers::headerPickers(editor_, this);
    tempo_ = new TempoItem(editor_, this);
    display_ = new DisplayPicker(defaults, localized("partitions.display"), this);
    display_->setFixedWidth(250);
    connect(display_, &DisplayPicker::displayChosen, this, &CompactHeader::displayChosen);
    // The toggle reads and writes the flag through a captured reference, so `drums` must outlive
    // it. A change made elsewhere reaches the toggle through the connection below.
    drums_ =
        new DrumToggle({[&drums] { return drums.value(); }, [&drums](bool on) { drums.setValue(on); }}, this);
    connect(&drums, &StoredFlag::changed, drums_, &DrumToggle::refresh);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addWidget(status_, 0, Qt::AlignVCenter);
    // Takes the spare width, which pushes the controls added after it to the trailing end.
    row->addStretch(1);
    // The controls keep their whole width: a narrow window grows to them rather than cutting
    // a picker's text or the display segment's last choice.
    for (QWidget* trailing : std::initializer_list<QWidget*>{pickers, tempo_, display_, drums_}) {
        trailing->setSizePolicy(QSizePolicy::Fixed, trailing->sizePolicy().verticalPolicy());
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    connect(&editor_, &ScoreEditorController::changed, this, &CompactHeader::refresh);
    // The signal only reports later changes, so the first state is set here.
    refresh();
}

void CompactHeader::refresh()
{
    drums_->setVisible(!editor_.score().drums.empty());
}

} // namespace qv
