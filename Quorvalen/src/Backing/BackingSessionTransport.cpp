/*
 * Drives the transport: starting, stopping and seeking, the bar cursor, and the positions reported
 * while the loop runs. Play starts at once when the installed render matches the current request;
 * otherwise it leaves a pending flag that the install of a render picks up. Starting and stopping
 * first settle a swap under way, so that the cursor and start time refer to the render that is
 * then installed. The position queries ask the player each time and give nothing while it is not
 * playing.
 */
#include "Backing/BackingSession.h"

#include "Backing/BackingSessionParts.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <algorithm>
#include <cmath>

namespace qv {

void BackingSession::play()
{
    rendersDeferred_ = false;
    // Audio is brought up before any render is asked for, so a failed start is told at once and
    // leaves no play pending.
    if (player_ && startAudio_ && !startAudio_()) {
        playWhenReady_ = false;
        setStatus(Status::failed, "backing.error.audio");
        return;
    }
    const BackingRender* installed = render();
    if (installed && installed->request == makeRequest()) {
        startPlayback(true, cursorStartTime(), 0.1);
        return;
    }
    playWhenReady_ = true;
    // A render on its way installs itself and starts the pending play.
    if (renderBusy_ && status_ == Status::preparing)
        return;
    requestRender();
}

void BackingSession::playOrStop()
{
    // A play still waiting for its render counts as started, so a second press takes it back.
    if (status_ == Status::playing || playWhenReady_)
        stop();
    else
        play();
}

void BackingSession::startPlayback(bool countIn, double at, double lead)
{
    // Has to come before render() is read: settling may replace the installed render, and with it
    // the rate used below.
    auto queued = settleTransition();
    const BackingRender* installed = render();
    if (installed == nullptr)
        return;
    const double rate = installed->prepared.sampleRate;
    // Seconds become a loop frame at the render's rate: 2.5 s at 44100 Hz is frame 110250. A time
    // that is not finite starts at the top.
    const auto frame = std::isfinite(at) ? static_cast<std::int64_t>(std::round(at * rate)) : 0;
    if (player_ && !player_->play(frame, countIn, lead)) {
        setStatus(Status::failed, "backing.error.audio");
        return;
    }
    setStatus(Status::playing);
    // Installed only once the status is playing, so that it can be swapped into the running loop
    // instead of being loaded afresh.
    if (queued)
        installRender(std::move(*queued));
}

void BackingSession::stop()
{
    // Cleared before a queued render is installed below, since afterInstall would otherwise start
    // playing again.
    playWhenReady_ = false;
    // The position exists only while the player runs, so it is read before the player stops; the
    // next play then resumes at the heard bar.
    if (const auto heard = position())
        setCursor(heard->played);
    auto queued = settleTransition();
    // Settling cancels this wait only when a transition is pending. A head swap sets none, so its
    // wait is dropped here.
    swapWait_.cancel();
    headStart_.reset();
    beatBoundaries_.reset();
    if (player_)
        player_->stop();
    if (status_ == Status::playing)
        setStatus(Status::ready);
    // The status is no longer playing, so this takes the loading path rather than a swap.
    if (queued)
        installRender(std::move(*queued));
    // A full render held back behind a head is loaded now that nothing plays.
    headWait_.check();
}

void BackingSession::followPlayer()
{
    // When both waits are due, the head's timing is installed first, and the full render held
    // behind it is then compared with that timing.
    swapWait_.check();
    headWait_.check();
}

void BackingSession::seekToBar(std::int64_t bar)
{
    const BackingRender* installed = render();
    const auto count = installed ? static_cast<std::int64_t>(installed->barStarts.size())
                                 : static_cast<std::int64_t>(playedBars().size());
    // With 4 bars, a request for bar 9 gives bar 3 and one for -2 gives bar 0.
    setCursor(count > 0 ? std::clamp<std::int64_t>(bar, 0, count - 1) : 0);
    if (status_ == Status::playing)
        startPlayback(false, cursorStartTime(), 0.05);
}

double BackingSession::cursorStartTime() const
{
    const BackingRender* installed = render();
    if (installed == nullptr || cursor_ < 0
        || cursor_ >= static_cast<std::int64_t>(installed->barStarts.size()))
        return 0;
    return installed->barStarts[static_cast<std::size_t>(cursor_)];
}

void BackingSession::clampCursor()
{
    const BackingRender* installed = render();
    const auto count = installed ? static_cast<std::int64_t>(installed->barStarts.size()) : 0;
    setCursor(count > 0 ? std::min(cursor_, count - 1) : 0);
}

void BackingSession::setCursor(std::int64_t cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    emit cursorChanged();
}

std::vector<std::int64_t> BackingSession::playedBars() const
{
    const BackingRender* installed = render();
    // The installed render knows its bar order only for its own chart; after a chart edit the
    // order is unfolded from the current one, up to the limit.
    if (installed && installed->request.chart == chart_)
        return installed->barSources;
    std::vector<std::int64_t> bars;
    for (const auto& bar : unfold(chart_, playedBarLimit).bars)
        bars.push_back(bar.source);
    return bars;
}

std::optional<std::int64_t> BackingSession::playerTime() const
{
    if (!player_ || !player_->isPlaying())
        return std::nullopt;
    return player_->now();
}

std::optional<double> BackingSession::loopPosition() const
{
    if (status_ != Status::playing || !player_ || !player_->isPlaying())
        return std::nullopt;
    const BackingRender* installed = render();
    const auto frame = player_->heardLoopFrame();
    if (installed == nullptr || !frame)
        return std::nullopt;
    return static_cast<double>(*frame) / installed->prepared.sampleRate;
}

std::optional<SessionPosition> BackingSession::position() const
{
    const auto seconds = loopPosition();
    if (!seconds)
        return std::nullopt;
    // A swap that has sounded already although its completion is still to run.
    const BackingRender* heard =
        transition_ && player_->heardTime() >= transition_->swap.sample ? &transition_->render : render();
    return SessionPosition::at(*heard, chart_, *seconds);
}

std::optional<std::int64_t> BackingSession::countInBeat() const
{
    if (status_ != Status::playing || !player_ || !player_->isPlaying())
        return std::nullopt;
    // Before the loop is heard, the start counted in when its count-in still sounds.
    const std::int64_t countIn = player_->countInFrames();
    const std::int64_t heard = player_->heardTime();
    if (render() == nullptr || countIn <= 0 || heard < 0 || heard >= countIn || player_->heardLoopFrame())
        return std::nullopt;
    const auto meters = chart_.barMeters();
    const std::int64_t pulses = chart_.bars.empty() || meters.empty() ? 4 : meters.front().pulses;
    // Counts from zero in whole beats: with 4 pulses in 88200 frames, frame 44100 gives beat 2. As
    // heard is below countIn, the result stays below pulses.
    return heard * pulses / countIn;
}

} // namespace qv
