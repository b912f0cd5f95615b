/*
 * Derives the playing place from a clock reading taken when the session starts to play, rather
 * than from ticks. Each query subtracts that start from the present time, takes off the count-in
 * and folds the rest into one loop. The status handler sets and clears the start, and a stop turns
 * the last position into the cursor.
 */
#include "BackingScreen/SessionPlayhead.h"

#include "Backing/BackingSession.h"

#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/SessionPosition.h"

#include <algorithm>
#include <cmath>

namespace qv {

SessionPlayhead::SessionPlayhead(BackingSession& session, std::function<double()> clock, QObject* parent)
    : QObject(parent), session_(session), clock_(std::move(clock))
{
    connect(&session_, &BackingSession::statusChanged, this, &SessionPlayhead::statusChanged);
    // A shorter song pulls the cursor back to its last bar: cursor 20 with 12 bars becomes 11.
    connect(&session_, &BackingSession::songChanged, this, [this] {
        if (cursor_ >= barCount())
            seekToBar(cursor_);
    });
    // Picks up a session that is already playing; its time then counts from this moment.
    statusChanged();
}

void SessionPlayhead::statusChanged()
{
    const bool playing = session_.status() == BackingSession::Status::playing;
    if (playing && !startedAt_) {
        startedAt_ = clock_();
        return;
    }
    if (playing || !startedAt_)
        return;
    // position() needs the start time, so the cursor is taken before the reset. During the
    // count-in there is no position and the cursor stays.
    if (const auto place = position(); place && place->played != cursor_) {
        cursor_ = place->played;
        emit cursorChanged();
    }
    startedAt_.reset();
}

std::optional<double> SessionPlayhead::elapsed() const
{
    // A stop clears the start only after the cursor took the bar that was playing.
    if (!startedAt_ || session_.render() == nullptr)
        return std::nullopt;
    return clock_() - *startedAt_;
}

// With a count-in of 2 s and a loop of 16 s, 37 s elapsed gives 35 mod 16 = 3 s. elapsed() is
// empty without a render, so a value means `render` is not null.
std::optional<double> SessionPlayhead::loopPosition() const
{
    const auto seconds = elapsed();
    const BackingRender* render = session_.render();
    if (!seconds || render->loopSeconds <= 0)
        return std::nullopt;
    const double intoLoop = *seconds - render->countInSeconds;
    if (intoLoop < 0)
        return std::nullopt;
    return std::fmod(intoLoop, render->loopSeconds);
}

std::optional<SessionPosition> SessionPlayhead::position() const
{
    const auto seconds = loopPosition();
    if (!seconds)
        return std::nullopt;
    return SessionPosition::at(*session_.render(), session_.chart(), *seconds);
}

std::optional<std::int64_t> SessionPlayhead::countInBeat() const
{
    const auto seconds = elapsed();
    const BackingRender* render = session_.render();
    if (!seconds || render->countInSeconds <= 0 || *seconds < 0 || *seconds >= render->countInSeconds)
        return std::nullopt;
    const auto& bars = session_.chart().bars;
    const auto meters = session_.chart().barMeters();
    const std::int64_t pulses = bars.empty() || meters.empty() ? 4 : meters.front().pulses;
    // In a count-in of 2 s with 4 pulses, 1.3 s gives 2.6, hence beat 2.
    return static_cast<std::int64_t>(*seconds / render->countInSeconds * static_cast<double>(pulses));
}

std::int64_t SessionPlayhead::barCount() const
{
    const BackingRender* render = session_.render();
    if (render != nullptr && render->request.chart == session_.chart() && !render->barStarts.empty())
        return static_cast<std::int64_t>(render->barStarts.size());
    return static_cast<std::int64_t>(ChartReading::playedBars(session_.chart()).size());
}

void SessionPlayhead::seekToBar(std::int64_t played)
{
    const std::int64_t count = barCount();
    // With no bars the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    const std::int64_t clamped = count == 0 ? 0 : std::clamp(played, std::int64_t{0}, count - 1);
    if (clamped == cursor_)
        return;
    cursor_ = clamped;
    emit cursorChanged();
}

} // namespace qv
