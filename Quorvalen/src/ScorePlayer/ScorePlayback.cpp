/*
 * Chooses where playback starts, pauses or resumes for one window and leaves the sounding to the
 * player. The operations ask hasNotesFrom whether anything is left to hear and otherwise fall back
 * to an earlier start. play begins at the playhead, so a new position has to be stored there
 * before it is called.
 */
#include "ScorePlayer/ScorePlayback.h"

#include <algorithm>

namespace qv {

namespace {

constexpr double tolerance = 1e-9;

} // namespace

bool ScorePlayback::hasNotesFrom(const Score& score, double x) const
{
    double limit = score.endTime();
    if (region) {
        limit = region->end;
        if (!region->contains(x))
            x = region->start;
    }
    return std::any_of(score.notes.begin(), score.notes.end(), [&](const TranscribedNote& note) {
        // A note still sounding at x counts: with x = 2, one lasting from 1.5 to 2.5 does, while
        // one that ends at 2 does not.
        return !note.isRest() && note.endTime() > x + 1e-6 && note.onset() < limit - tolerance;
    });
}

void ScorePlayback::play(const Score& score, ScorePlayerControl& player)
{
    double from = playhead;
    if (!hasNotesFrom(score, from)) {
        from = region ? region->start : 0.0;
        playhead = from;
    }
    if (!region) {
        player.play(score, from);
        return;
    }
    player.play(score, region->startPosition(from), region->end,
                looping ? std::optional<double>(region->start) : std::nullopt);
}

void ScorePlayback::togglePlayback(const Score& score, ScorePlayerControl& player)
{
    if (player.isPlaying()) {
        const double position = player.position();
        if (hasNotesFrom(score, position)) {
            player.stop();
            playhead = std::min(score.endTime(), std::max(position, 0.0));
            showsPlayhead = true;
            return;
        }
        player.stop();
        playhead = region ? region->start : 0.0;
        play(score, player);
        return;
    }
    if (!score.isEmpty())
        play(score, player);
}

void ScorePlayback::toggleLooping(const Score& score, ScorePlayerControl& player)
{
    looping = !looping;
    if (!player.isPlaying())
        return;
    const double position = player.position();
    player.stop();
    // With nothing left after the position, the playhead stays where it was and play starts from
    // there.
    if (hasNotesFrom(score, position)) {
        playhead = std::min(score.endTime(), std::max(position, 0.0));
        showsPlayhead = true;
    }
    play(score, player);
}

} // namespace qv
