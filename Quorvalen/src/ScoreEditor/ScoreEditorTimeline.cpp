/*
 * Sets the playhead and the playback region, then signals the change. Moving the playhead or
 * selecting a region stops playback first and shows the playhead, while setRegion replaces or
 * clears the region and lets playback run on.
 */
#include "ScoreEditor/ScoreEditorController.h"

#include "ScorePlayer/ScorePlayerControl.h"

#include "QuorvalenModels/Score/ScorePlayedOrder.h"

namespace qv {

void ScoreEditorController::movePlayhead(double time)
{
    if (isPlaying())
        player_->stop();
    transport_.playhead = time;
    transport_.showsPlayhead = true;
    emit changed();
}

void ScoreEditorController::selectRegion(const PlaybackRegion& region)
{
    if (isPlaying())
        player_->stop();
    transport_.playhead = region.start;
    transport_.showsPlayhead = true;
    transport_.region = region;
    emit changed();
}

void ScoreEditorController::setRegion(const std::optional<PlaybackRegion>& region)
{
    transport_.region = region;
    emit changed();
}

std::optional<double> ScoreEditorController::playedWriteCursor() const
{
    // The opposite way from syncCursorToPlayhead: written time becomes played time, and a repeated
    // passage answers with its first playing.
    return ScorePlayedOrder(score()).firstPlayedTime(writeCursor());
}

} // namespace qv
