#include "Backing/BackingSession.h"

#include "Backing/BackingSessionParts.h"
#include "BackingPlayer/BackingPlayer.h"

#include "QuorvalenBacking/Chart/ChartHarmony.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Hands a service answer back to the session on the main thread; dropped when the session
// is gone by then.
template <typename Value, typename Then>
std::function<void(Value)> onMainThread(BackingSession* target, Then then)
{
    const QPointer<BackingSession> session(target);
    return [session, then](Value value) {
        QMetaObject::invokeMethod(
            session.data(),
            [session, then, value = std::move(value)]() mutable {
                if (session)
                    then(*session, value);
            },
            Qt::QueuedConnection);
    };
}

} // namespace

BackingSession::BeatFrames BackingSession::beatBoundaryFrames(const BackingRender& render)
{
    BeatFrames beats;
    const auto meters = render.request.chart.barMeters();
    const double rate = render.prepared.sampleRate;
    const auto& starts = render.barStarts;
    const auto pulsesOf = [&meters](std::int64_t bar) -> std::int64_t {
        if (bar < 0 || bar >= static_cast<std::int64_t>(meters.size()))
            return 4;
        return std::max<std::int64_t>(meters[static_cast<std::size_t>(bar)].pulses, 1);
    };
    for (std::size_t j = 0; j < starts.size(); ++j) {
        const double start = starts[j];
        const double end = j + 1 < starts.size() ? starts[j + 1] : render.loopSeconds;
        const std::int64_t beatCount =
            pulsesOf(j < render.barSources.size() ? render.barSources[j] : (meters.empty() ? -1 : 0));
        for (std::int64_t i = 0; i < beatCount; ++i) {
            const double at = start + static_cast<double>(i) * (end - start) / static_cast<double>(beatCount);
            beats.frames.push_back(static_cast<std::int64_t>(std::round(at * rate)));
            beats.bars.push_back(static_cast<std::int64_t>(j));
        }
    }
    return beats;
}

void BackingSession::requestRender()
{
    if (isEditorCopy_ || !rendering_->service || rendersDeferred_)
        return;
    // Whatever the running job still delivers is for an older state.
    ++jobCount_;
    if (rendering_->job)
        rendering_->job->cancel();
    renderBusy_ = true;
    renderDelay_.start();
}

void BackingSession::deferRendersUntilWanted()
{
    rendersDeferred_ = true;
}

void BackingSession::wantRender()
{
    rendersDeferred_ = false;
    if (render() == nullptr)
        requestRender();
}

void BackingSession::startRender()
{
    renderBusy_ = true;
    // Only a job past its wait tells of itself: a burst of edits shows nothing until it settles,
    // and a failure stays told until then.
    if (status_ != Status::playing)
        setStatus(Status::preparing);
    const BackingRequest request = makeRequest();
    const std::uint64_t job = jobCount_;
    if (!canPlayHead(request)) {
        renderFull(request, job);
        return;
    }
    if (render()->request.chart != request.chart) {
        // Only the harmony moved (a key change, a transposition, a chord edit): the notes
        // change, yet every beat stays where it was, so the head comes in at the next beat and
        // the change is heard within the bar. Asking whether the notes changed would only
        // delay it.
        chooseHead(request, job, true);
        return;
    }
    // Any other edit comes in at the next beat only when it leaves every note as it was;
    // new notes from the middle of a bar would lose their attacks, so they wait for a bar start.
    rendering_->job = rendering_->service->notesUnchanged(
        request, onMainThread<bool>(this, [request, job](BackingSession& session, bool same) {
            session.chooseHead(request, job, same);
        }));
}

void BackingSession::renderFull(const BackingRequest& request, std::uint64_t job)
{
    rendering_->job = rendering_->service->render(
        request, onMainThread<BackingRenderService::Outcome>(
                     this, [request, job](BackingSession& session, BackingRenderService::Outcome& outcome) {
                         session.finishRender(request, job, std::get_if<BackingRender>(&outcome),
                                              std::get_if<RenderError>(&outcome));
                     }));
}

bool BackingSession::isWanted(const BackingRequest& request, std::uint64_t job)
{
    if (job != jobCount_)
        return false;
    if (request == makeRequest())
        return true;
    // A change that asked for no render of its own (the key) came in meanwhile: render
    // what the session holds now rather than leave the transport waiting.
    if (!renderDelay_.isActive())
        startRender();
    return false;
}

void BackingSession::finishRender(const BackingRequest& request, std::uint64_t job, BackingRender* render,
                                  const RenderError* error)
{
    if (!isWanted(request, job))
        return;
    renderBusy_ = false;
    if (error)
        failRender(*error);
    else
        installRender(std::move(*render));
}

namespace {

// The localisation key of the message told for an error.
std::string messageKey(const RenderError& error)
{
    switch (error.kind) {
    case RenderError::Kind::meter:
        return "backing.error.meter";
    case RenderError::Kind::length:
        return "backing.error.length";
    case RenderError::Kind::sampleRate:
        return "backing.error.rate";
    case RenderError::Kind::resources:
    case RenderError::Kind::take:
        return "backing.error.resources";
    case RenderError::Kind::failed:
        return "backing.error.failed";
    case RenderError::Kind::empty:
        break;
    }
    return "backing.error.empty";
}

} // namespace

void BackingSession::failRender(const RenderError& error)
{
    if (status_ == Status::playing)
        stop();
    rendering_->render.reset();
    playWhenReady_ = false;
    const bool wantsSounds =
        error.kind == RenderError::Kind::resources || error.kind == RenderError::Kind::take;
    failedSounds_ =
        wantsSounds ? std::vector{BackingRenderer::Group::drums} : std::vector<BackingRenderer::Group>{};
    setStatus(Status::failed, messageKey(error));
}

std::vector<BackingRenderer::Group> BackingSession::missingSounds() const
{
    if (status_ == Status::failed)
        return failedSounds_;
    const BackingRender* installed = render();
    return installed != nullptr ? installed->missingSounds : std::vector<BackingRenderer::Group>{};
}

// A head is spliced into the loop that is playing, so it must keep that loop's timing: the
// same tempo, count-in and rate, and a chart whose bars differ at most in their harmony.
// Any other chart edit (a bar added, a meter, a repeat, a section's settings) may move bars
// or change what the band plays across the song; it waits for the full render, which takes
// over at a bar start. The head's own bar starts are checked again when it arrives.
bool BackingSession::canPlayHead(const BackingRequest& request) const
{
    const BackingRender* installed = render();
    return player_ && player_->isPlaying() && status_ == Status::playing && !transition_ && installed
           && installed->request.tempo == request.tempo && installed->request.countIn == request.countIn
           && installed->request.sampleRate == request.sampleRate
           && differsOnlyInHarmony(installed->request.chart, request.chart);
}

void BackingSession::chooseHead(const BackingRequest& request, std::uint64_t job, bool atBeats)
{
    if (!isWanted(request, job))
        return;
    if (!canPlayHead(request)) {
        renderFull(request, job);
        return;
    }
    auto points = std::make_shared<HeadPoints>();
    const BackingRender& installed = *render();
    points->barFrames = barFramesOf(installed.barStarts, installed.prepared.sampleRate);
    if (atBeats) {
        auto beats = beatBoundaryFrames(installed);
        points->frames = std::move(beats.frames);
        points->bars = std::move(beats.bars);
        points->beats = true;
    } else {
        points->frames = points->barFrames;
        for (std::size_t i = 0; i < points->frames.size(); ++i)
            points->bars.push_back(static_cast<std::int64_t>(i));
    }
    requestHead(request, job, std::move(points), 1);
}

void BackingSession::requestHead(const BackingRequest& request, std::uint64_t job,
                                 std::shared_ptr<const HeadPoints> points, int retries)
{
    const auto point = player_->nextSwapPoint(points->frames, headLeadSeconds);
    if (!point || point->index < 0 || point->index >= static_cast<std::int64_t>(points->bars.size())) {
        renderFull(request, job);
        return;
    }
    const std::int64_t bar = points->bars[static_cast<std::size_t>(point->index)];
    rendering_->job = rendering_->service->renderHead(
        request, bar,
        onMainThread<BackingRenderService::HeadOutcome>(
            this, [request, job, points, at = *point, retries](BackingSession& session,
                                                               BackingRenderService::HeadOutcome& outcome) {
                session.swapInHead(request, job, points, at, retries, std::get_if<HeadRender>(&outcome));
            }));
}

void BackingSession::swapInHead(const BackingRequest& request, std::uint64_t job,
                                const std::shared_ptr<const HeadPoints>& points, const SwapPoint& at,
                                int retries, HeadRender* head)
{
    if (!isWanted(request, job))
        return;
    if (head == nullptr || !canPlayHead(request) || head->timing.barStarts != render()->barStarts) {
        renderFull(request, job);
        return;
    }
    const auto i = static_cast<std::size_t>(at.index);
    const auto bar = static_cast<std::size_t>(points->bars[i]);
    // A head placed at a beat inside a bar starts with that beat.
    const std::int64_t intoBar =
        bar < points->barFrames.size() ? points->frames[i] - points->barFrames[bar] : 0;
    // The head plays at the song's gains: its own come from its few seconds normalised to their
    // own peak, and would move the band's level at the swap and again when the full render
    // takes over. Its stems are the new arrangement's as rendered, never levelled to the notes
    // the edit replaced. The stems are the player's: the installed render keeps only its timing.
    HeadBacking joined = head->head.dropping(intoBar);
    if (const PreparedBacking* playing = player_->playingRender())
        joined.gains = playing->gains;
    const auto swap = player_->swapHead(joined, points->frames, at, headSwapLeadSeconds);
    if (!swap) {
        // The loop passed the point while the head was rendered.
        if (retries > 0)
            requestHead(request, job, points, retries - 1);
        else
            renderFull(request, job);
        return;
    }
    headStart_ = swap->sample;
    beatBoundaries_ = points->beats ? std::optional(points->frames) : std::nullopt;
    // Once the head sounds, positions follow the new arrangement; its stems stay the player's.
    BackingRender timing = std::move(head->timing);
    timing.prepared = lightPrepared(request.sampleRate, swap->gains);
    swapWait_.start(swap->sample, [this, timing = std::move(timing)]() mutable {
        unreadSymbols_ = timing.unreadSymbols;
        rendering_->render = std::move(timing);
        emit renderInstalled();
    });
    renderFull(request, job);
}

void BackingSession::installRender(BackingRender render)
{
    if (transition_) {
        queued_ = std::make_unique<BackingRender>(std::move(render));
        return;
    }
    const auto player = playerTime();
    if (status_ == Status::playing && headStart_ && player && *player < *headStart_ + afterHeadFrames()) {
        // A full render never replaces a head before the head has begun to sound.
        headWait_.start(*headStart_ + afterHeadFrames(), [this, render = std::move(render)]() mutable {
            if (render.request == makeRequest())
                installRender(std::move(render));
        });
        return;
    }
    if (status_ == Status::playing && this->render() && player_ && swapIntoLoop(render))
        return;
    loadRender(std::move(render));
}

bool BackingSession::swapIntoLoop(BackingRender& render)
{
    const BackingRender& installed = *this->render();
    const double rate = render.prepared.sampleRate;
    const auto newFrames = barFramesOf(render.barStarts, rate);
    std::optional<BackingPlayer::Swap> swap;
    if (render.barStarts == installed.barStarts && render.countInSeconds == installed.countInSeconds) {
        const auto& points = beatBoundaries_ ? *beatBoundaries_ : newFrames;
        swap = player_->swapLoop(std::move(render.prepared), points, swapLeadSeconds);
    } else {
        // Another tempo or form: the new loop goes on at the same bar.
        swap = player_->swapTo(std::move(render.prepared), barFramesOf(installed.barStarts, rate), newFrames,
                               swapLeadSeconds);
    }
    if (!swap)
        return false;
    render.prepared = lightPrepared(rate, swap->gains);
    transition_ = std::make_unique<Transition>(Transition{std::move(render), *swap});
    swapWait_.start(swap->sample, [this] { completeTransition(); });
    return true;
}

void BackingSession::loadRender(BackingRender render)
{
    const bool wasPlaying = status_ == Status::playing;
    swapWait_.cancel();
    if (player_) {
        const double rate = render.prepared.sampleRate;
        std::vector<double> gains = render.prepared.gains;
        player_->load(std::move(render.prepared));
        render.prepared = lightPrepared(rate, std::move(gains));
        applyTrims();
        applyMutes();
        player_->setMuted(BackingRenderer::Group::bass, bassMuted_);
    }
    unreadSymbols_ = render.unreadSymbols;
    rendering_->render = std::move(render);
    setStatus(Status::ready);
    clampCursor();
    if (wasPlaying)
        startPlayback(true, cursorStartTime(), 0.1);
    afterInstall();
}

void BackingSession::completeTransition()
{
    if (!transition_)
        return;
    auto transition = std::move(transition_);
    // The player moves the gains from a head's to the full render's sample by sample.
    headStart_.reset();
    beatBoundaries_.reset();
    unreadSymbols_ = transition->render.unreadSymbols;
    rendering_->render = std::move(transition->render);
    clampCursor();
    if (queued_) {
        auto queued = std::move(queued_);
        installRender(std::move(*queued));
        return;
    }
    afterInstall();
}

std::optional<BackingRender> BackingSession::settleTransition()
{
    if (!transition_)
        return std::nullopt;
    auto transition = std::move(transition_);
    swapWait_.cancel();
    unreadSymbols_ = transition->render.unreadSymbols;
    rendering_->render = std::move(transition->render);
    clampCursor();
    if (!queued_)
        return std::nullopt;
    auto queued = std::move(queued_);
    return std::move(*queued);
}

void BackingSession::afterInstall()
{
    emit renderInstalled();
    if (playWhenReady_) {
        playWhenReady_ = false;
        play();
    }
}

std::int64_t BackingSession::afterHeadFrames() const
{
    const double rate = render() ? render()->prepared.sampleRate : 44100;
    return static_cast<std::int64_t>(std::round(afterHeadSeconds * rate));
}

} // namespace qv
