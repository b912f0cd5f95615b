/*
 * Keeps the song strip and the timeline in step with the editor and the playhead clock. Editor
 * changes rebuild what both show, clock signals move the strip's position, and the user's gestures
 * on either widget go to the controller.
 */
#include "ScoreEditor/EditorTimelineStrip.h"

#include "Notation/ScorePlayheadClock.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePlayer/ScoreTimeline.h"
#include "ScoreSections/SongStrip.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <QVBoxLayout>

namespace qv {

EditorTimelineStrip::EditorTimelineStrip(ScoreEditorController& editor, const ScorePlayheadClock& clock,
                                         QWidget* parent)
    : QWidget(parent), editor_(editor), clock_(clock)
{
    setObjectName(QStringLiteral("timelineStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    songStrip_ = new SongStrip(this);
    reportQuickHelpHover(songStrip_, "guide.partitions.play.song");
    column->addWidget(songStrip_);
    connect(songStrip_, &SongStrip::selected, &editor_, &ScoreEditorController::selectRegion);
    connect(&clock_, &ScorePlayheadClock::positionChanged, this, &EditorTimelineStrip::followClock);
    connect(&clock_, &ScorePlayheadClock::playingChanged, this, &EditorTimelineStrip::followClock);
    timeline_ = new ScoreTimeline(clock, this);
    // Asked through a function because the answer changes over time: the clock may be running for
    // another score.
    timeline_->setPlaysHere([this] { return editor_.isPlayingThisScore(); });
    column->addWidget(timeline_);
    connect(timeline_, &ScoreTimeline::playheadMoved, &editor_, &ScoreEditorController::movePlayhead);
    connect(timeline_, &ScoreTimeline::regionChanged, &editor_, &ScoreEditorController::setRegion);
    connect(&editor_, &ScoreEditorController::changed, this, &EditorTimelineStrip::refresh);
    // Comes last, as it uses both child widgets.
    refresh();
}

void EditorTimelineStrip::refresh()
{
    // Lays the score out in played order, so a passage that is repeated takes up time at each
    // pass. The end time and measure map come from this unfolded score, whereas the tempo comes
    // from the written one. `unfolded` refers into `played` and is valid only within this call.
    const ScorePlayedOrder played(editor_.score());
    const Score& unfolded = played.score();
    timeline_->setScale(TimelineScale(unfolded.endTime(), editor_.score().tempo, unfolded.measureMap()));
    timeline_->setPlayhead(editor_.transport().playhead);
    timeline_->setRegion(editor_.transport().region);
    timeline_->setWriteCursor(editor_.playedWriteCursor());
    const Score& score = editor_.score();
    // Either sections or navigation marks are enough: a score with a jump but no sections still
    // gets the strip.
    const bool hasForm = !score.sections.sections().empty() || score.marks.hasNavigation();
    songStrip_->setVisible(hasForm);
    if (hasForm)
        songStrip_->setPlayed(played.passageSegments());
}

void EditorTimelineStrip::followClock()
{
    const bool here = clock_.isPlaying() && editor_.isPlayingThisScore();
    // An empty position means no passage is under the playhead, both when the clock stands still
    // and when it plays another score.
    songStrip_->setPosition(here ? std::optional<double>(clock_.position()) : std::nullopt);
}

} // namespace qv
