#include "ScoreEditor/EditorTimelineStrip.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePlayer/ScoreTimeline.h"

#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <QVBoxLayout>

namespace qv {

EditorTimelineStrip::EditorTimelineStrip(ScoreEditorController& editor, const ScorePlayheadClock& clock,
                                         QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("timelineStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    timeline_ = new ScoreTimeline(clock, this);
    timeline_->setPlaysHere([this] { return editor_.isPlayingThisScore(); });
    column->addWidget(timeline_);
    connect(timeline_, &ScoreTimeline::playheadMoved, &editor_, &ScoreEditorController::movePlayhead);
    connect(timeline_, &ScoreTimeline::regionChanged, &editor_, &ScoreEditorController::setRegion);
    connect(&editor_, &ScoreEditorController::changed, this, &EditorTimelineStrip::refresh);
    refresh();
}

void EditorTimelineStrip::refresh()
{
    const ScorePlayedOrder played(editor_.score());
    const Score& unfolded = played.score();
    timeline_->setScale(TimelineScale(unfolded.endTime(), editor_.score().tempo, unfolded.measureMap()));
    timeline_->setPlayhead(editor_.transport().playhead);
    timeline_->setRegion(editor_.transport().region);
    timeline_->setWriteCursor(editor_.playedWriteCursor());
}

} // namespace qv
