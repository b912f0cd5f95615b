/*
 * Stores a changed value before emitting, so slots that read the clock see the new state; an
 * unchanged value emits nothing.
 */
#include "Notation/ScorePlayheadClock.h"

namespace qv {

void ScorePlayheadClock::setPosition(double position)
{
    if (position == position_)
        return;
    position_ = position;
    emit positionChanged(position);
}

void ScorePlayheadClock::setPlaying(bool playing)
{
    if (playing == isPlaying_)
        return;
    isPlaying_ = playing;
    emit playingChanged(playing);
}

} // namespace qv
