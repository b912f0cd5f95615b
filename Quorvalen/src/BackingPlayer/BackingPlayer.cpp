/*
 * Keeps the main thread's side of playback: it owns the rendered materials, plans where a new one
 * may take over, and sends the voice whole timelines rather than single changes. A swap checks the
 * render, finds a boundary ahead, changes a copy of `timeline_` and sends it; `timeline_` itself
 * moves on only once the send has succeeded. Every timeline sent holds a reference to its
 * materials, which `releaseFinished` takes back when the voice returns the timeline, so a material
 * is not freed while the audio thread may still read it.
 */
#include "BackingPlayer/BackingPlayer.h"

#include "BackingPlayer/BackingVoice.h"

#include "QuorvalenPlatform/Memory/HeapPolicy.h"

#include <algorithm>
#include <cmath>

namespace qv {

BackingPlayer::BackingPlayer(AudioHost& host) : host_(host), voice_(std::make_shared<BackingVoice>())
{
    voice_->setService([this] { releaseFinished(); });
    voice_->keepAlive(ownedStore_);
    // Set before the voice joins the host, so that the default mutes hold from its first block.
    applyVolumes();
    handle_ = host_.addClient(voice_, true, 1.0f);
}

BackingPlayer::~BackingPlayer()
{
    stop();
    // The callback captures `this`, and the voice may outlive the player inside the host.
    voice_->setService({});
    host_.removeClient(handle_);
}

// Files the render under its own address with no references yet; the caller or `retain` adds the
// first. The pointer stays valid until `drop` erases the entry.
const PreparedBacking* BackingPlayer::own(PreparedBacking prepared)
{
    auto object = std::make_shared<const PreparedBacking>(std::move(prepared));
    const PreparedBacking* pointer = object.get();
    owned_[pointer] = {std::move(object), 0};
    return pointer;
}

// Copies the head's stems, since the caller keeps its own; otherwise the same rules hold as for a
// full render.
const HeadMaterial* BackingPlayer::own(const HeadBacking& head)
{
    auto object = std::make_shared<const HeadMaterial>(HeadMaterial{head.groups, head.frames()});
    const HeadMaterial* pointer = object.get();
    owned_[pointer] = {std::move(object), 0};
    return pointer;
}

// Counts one reference for each material named. A null head is not in the map and is passed over.
void BackingPlayer::retain(const BackingTimeline& timeline)
{
    for (const void* material :
         {static_cast<const void*>(timeline.material), static_cast<const void*>(timeline.head)}) {
        if (const auto found = owned_.find(material); found != owned_.end())
            ++found->second.references;
    }
}

// Takes back one reference and frees the material with the last. A head the voice refuses starts
// at 0, gets 1 from `retain`, falls to 0 here and is gone at once.
bool BackingPlayer::drop(const void* material)
{
    const auto found = owned_.find(material);
    if (found == owned_.end() || --found->second.references > 0)
        return false;
    owned_.erase(found);
    return true;
}

void BackingPlayer::releaseFinished()
{
    BackingTimeline timeline;
    bool freedSong = false;
    while (voice_->takeReleased(timeline)) {
        // `drop` stands before the `||` so that it runs for every timeline returned; the other way
        // round it would be skipped once a song was freed, and the count would never reach 0.
        freedSong = drop(timeline.material) || freedSong;
        drop(timeline.head);
    }
    // A song's stems were made on render threads, whose allocator arenas would keep their
    // memory for threads that may never come again.
    if (freedSong)
        returnFreedHeap();
}

bool BackingPlayer::send(std::int64_t at, const BackingTimeline& timeline, std::int64_t rampFrames)
{
    retain(timeline);
    if (voice_->send({BackingCommand::Kind::swap, 0, at, timeline, rampFrames})) {
        // A swap replaces `timeline_` only after this send, so here it is still the previous one.
        // If that has been heard by now it becomes the sounding one; if not, `sounding_` stays,
        // because the listener still hears it.
        if (heardTime() >= pendingFrom_)
            sounding_ = timeline_;
        pendingFrom_ = at;
        return true;
    }
    drop(timeline.material);
    drop(timeline.head);
    return false;
}

std::array<float, BackingRenderer::groupCount> BackingPlayer::floatGains(const std::vector<double>& gains)
{
    // Gains beyond the group count are ignored, and a group without a gain stays at 0.
    std::array<float, BackingRenderer::groupCount> out{};
    for (std::size_t g = 0; g < out.size() && g < gains.size(); ++g)
        out[g] = static_cast<float>(gains[g]);
    return out;
}

void BackingPlayer::load(PreparedBacking prepared)
{
    stop();
    // The lengths and gains are read before `prepared` is moved from.
    const std::int64_t loopFrames = prepared.firstLoop.frames();
    const std::int64_t countInFrames = prepared.countIn.frames();
    gains_ = prepared.gains;
    if (loaded_ != nullptr && drop(loaded_))
        returnFreedHeap();
    loaded_ = own(std::move(prepared));
    // The player's own reference keeps the render loaded while stopped, when the voice may hold no
    // timeline that names it.
    ++owned_[loaded_].references;
    timeline_ = {};
    timeline_.material = loaded_;
    timeline_.loopFrames = loopFrames;
    timeline_.countInFrames = countInFrames;
    applyVolumes();
}

std::optional<std::int64_t> BackingPlayer::play(std::int64_t startFrame, bool countIn, double lead)
{
    releaseFinished();
    // The voice reads one stem frame per host frame, so at another rate the backing would sound at
    // the wrong speed and pitch.
    if (loaded_ == nullptr || !host_.isRunning() || host_.sampleRate() != loaded_->sampleRate)
        return std::nullopt;
    BackingTimeline timeline;
    timeline.material = loaded_;
    timeline.loopFrames = loaded_->firstLoop.frames();
    timeline.countInFrames = loaded_->countIn.frames();
    // In a loop of 48000 frames a start at 50000 becomes 47999; an empty loop starts at 0.
    timeline.startPhase =
        timeline.loopFrames >= 1 ? std::clamp<std::int64_t>(startFrame, 0, timeline.loopFrames - 1) : 0;
    timeline.countedIn = countIn;
    // Player time 0 is the start of the count-in when there is one, so the loop begins only after
    // it.
    timeline.loopOrigin = countIn ? timeline.countInFrames : 0;
    timeline.gains = floatGains(gains_);
    // A lead of 0.1 s at 48000 Hz puts the start 4800 frames ahead; until then player time is
    // negative.
    startHostFrame_ = host_.currentFrame() + std::llround(lead * host_.sampleRate());
    retain(timeline);
    if (!voice_->send({BackingCommand::Kind::start, startHostFrame_, 0, timeline, 0})) {
        drop(timeline.material);
        return std::nullopt;
    }
    timeline_ = timeline;
    sounding_ = timeline;
    pendingFrom_ = 0;
    playing_ = true;
    return startHostFrame_;
}

void BackingPlayer::stop()
{
    if (playing_)
        voice_->send({BackingCommand::Kind::stop, 0, 0, {}, 0});
    playing_ = false;
    // The render stays loaded for the next `play`, but a head does not survive a stop.
    timeline_.head = nullptr;
}

void BackingPlayer::setGains(const std::vector<double>& gains)
{
    // Kept while stopped too, because `play` fills its timeline from `gains_`.
    gains_ = gains;
    applyVolumes();
    if (!playing_)
        return;
    timeline_.gains = floatGains(gains);
    // A short ramp from the gains sounding now: no click.
    send(now(), timeline_, static_cast<std::int64_t>(0.01 * host_.sampleRate()));
}

void BackingPlayer::setTrim(BackingRenderer::Group group, double db)
{
    trims_[static_cast<std::size_t>(BackingRenderer::index(group))] = db;
    applyVolumes();
}

void BackingPlayer::setMuted(BackingRenderer::Group group, bool muted)
{
    muted_[static_cast<std::size_t>(BackingRenderer::index(group))] = muted;
    applyVolumes();
}

// Trim and mute go to the voice apart from the timeline's gains, so they need no command and carry
// over from one render to the next. A trim of 0 dB gives 1 and −20 dB gives 0.1.
void BackingPlayer::applyVolumes()
{
    for (int g = 0; g < BackingRenderer::groupCount; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const bool silent = muted_[i] || trims_[i] <= -60;
        voice_->setVolume(g, silent ? 0.0f : static_cast<float>(std::pow(10.0, trims_[i] / 20)));
    }
}

double BackingPlayer::volume(int group) const
{
    if (group < 0 || group >= static_cast<int>(gains_.size()) || group >= BackingRenderer::groupCount)
        return 0;
    return static_cast<double>(voice_->volume(group)) * gains_[static_cast<std::size_t>(group)];
}

std::int64_t BackingPlayer::now() const
{
    return host_.currentFrame() - startHostFrame_;
}

std::int64_t BackingPlayer::heardTime() const
{
    return now() - host_.clock().latencyFrames();
}

std::optional<std::int64_t> BackingPlayer::heardLoopFrame() const
{
    if (!playing_)
        return std::nullopt;
    const std::int64_t v = heardTime();
    // Compared with the heard time, not `now`: a swap the voice has already mixed stays unheard
    // until the output latency has passed.
    return (v >= pendingFrom_ ? timeline_ : sounding_).loopFrameAt(v);
}

void BackingPlayer::setMasterGain(double gain)
{
    host_.setClientGain(handle_, static_cast<float>(gain));
}

std::optional<SwapPoint> BackingPlayer::pointAhead(std::span<const std::int64_t> boundaries,
                                                   double lead) const
{
    // A lead that is not finite cannot be converted to a frame count; the cast would be undefined.
    if (!playing_ || !std::isfinite(lead))
        return std::nullopt;
    const std::int64_t earliest = now() + static_cast<std::int64_t>(lead * host_.sampleRate());
    return swapPointOf(timeline_, boundaries, earliest);
}

BackingPlayer::Swap BackingPlayer::answer(const SwapPoint& point, std::vector<double> gains) const
{
    // A point at 96000 with `now` at 72000 and a rate of 48000 Hz gives 0.5 s.
    const double delay = static_cast<double>(point.sample - now()) / host_.sampleRate();
    return {point.phase, std::max(delay, 0.0), std::move(gains), point.sample};
}

std::optional<SwapPoint> BackingPlayer::nextSwapPoint(std::span<const std::int64_t> boundaries,
                                                      double lead) const
{
    return pointAhead(boundaries, lead);
}

bool BackingPlayer::fitsPlaying(const PreparedBacking& prepared) const
{
    // A render of other groups would leave some of them silent, or sounding from the old one.
    return prepared.sampleRate == host_.sampleRate() && timeline_.material != nullptr
           && prepared.loop.groups.size() == timeline_.material->loop.groups.size();
}

// Changes the sound but keeps the mapping from player time to loop frames, which is why the loop
// and count-in lengths must match. The checks come before the render is moved from, so a refusal
// there leaves the caller's object intact.
std::optional<BackingPlayer::Swap>
BackingPlayer::swapLoop(PreparedBacking&& prepared, std::span<const std::int64_t> boundaries, double lead)
{
    releaseFinished();
    const std::int64_t loopFrames = prepared.firstLoop.frames();
    if (!playing_ || loopFrames == 0 || loopFrames != timeline_.loopFrames
        || prepared.countIn.frames() != timeline_.countInFrames || !fitsPlaying(prepared))
        return std::nullopt;
    const auto point = pointAhead(boundaries, lead);
    if (!point)
        return std::nullopt;
    BackingTimeline next = timeline_;
    // A head repeats on its own, so the loop beneath it no longer matches what is heard. The loop
    // is anchored anew at the boundary's sample and frame, and plays the loop stems from there,
    // not the first-pass ones.
    if (timeline_.headAt(point->sample)) {
        next.loopOrigin = point->sample;
        next.startPhase = point->phase;
        next.firstPassPlain = false;
    }
    return install(*point, std::move(next), std::move(prepared));
}

std::optional<BackingPlayer::Swap> BackingPlayer::install(const SwapPoint& point, BackingTimeline next,
                                                          PreparedBacking prepared)
{
    // Replacing a head render fades the gains in sample by sample; a full render swaps at once.
    const bool afterHead = timeline_.headAt(point.sample);
    // Copied first, as the next lines move `prepared` away.
    std::vector<double> gains = prepared.gains;
    next.head = nullptr;
    next.material = own(std::move(prepared));
    next.gains = floatGains(gains);
    // The player's reference passes from the old render to the new one. Timelines sent earlier
    // keep their own references to the old render until the voice returns them.
    drop(loaded_);
    loaded_ = next.material;
    ++owned_[loaded_].references;
    const auto ramp = afterHead ? static_cast<std::int64_t>(headGainRampSeconds * host_.sampleRate()) : 0;
    if (!send(point.sample, next, ramp))
        return std::nullopt;
    timeline_ = next;
    gains_ = gains;
    return answer(point, std::move(gains));
}

// Unlike `swapLoop`, this gives the loop a new origin, so the lengths may differ from those
// playing.
std::optional<BackingPlayer::Swap> BackingPlayer::swapTo(PreparedBacking&& prepared,
                                                         std::span<const std::int64_t> boundaries,
                                                         std::span<const std::int64_t> newBoundaries,
                                                         double lead)
{
    releaseFinished();
    const std::int64_t loopFrames = prepared.firstLoop.frames();
    if (!playing_ || loopFrames == 0 || !fitsPlaying(prepared))
        return std::nullopt;
    const auto point = pointAhead(boundaries, lead);
    if (!point)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(point->index);
    // Boundary 3 of the old loop leads to `newBoundaries[3]`. A missing entry leads to frame 0 and
    // one past the end to the last frame, so the phase always lies inside the new loop.
    const std::int64_t phase =
        index < newBoundaries.size() ? std::clamp<std::int64_t>(newBoundaries[index], 0, loopFrames - 1) : 0;
    BackingTimeline next = timeline_;
    next.loopFrames = loopFrames;
    next.countInFrames = prepared.countIn.frames();
    next.loopOrigin = point->sample;
    next.startPhase = phase;
    next.firstPassPlain = true;
    auto swap = install(*point, std::move(next), std::move(prepared));
    // `install` reports the boundary's frame in the old loop; the answer has to name the one in
    // the new loop.
    if (swap)
        swap->phase = phase;
    return swap;
}

std::optional<BackingPlayer::Swap> BackingPlayer::swapHead(const HeadBacking& head,
                                                           std::span<const std::int64_t> boundaries,
                                                           const SwapPoint& at, double lead)
{
    releaseFinished();
    if (!playing_ || timeline_.loopFrames <= 0 || head.frames() <= 0
        || head.groups.size() != static_cast<std::size_t>(BackingRenderer::groupCount))
        return std::nullopt;
    // A head chosen a little ahead is still placed at its own point, over the nearer
    // boundaries. Once that point has passed, the same boundary a pass later would hold back
    // every render behind the head for a whole loop: the head is refused instead.
    auto point = pointAhead(boundaries, lead);
    // Asking again from one sample later yields the next boundary. The step limit, about two
    // rounds of the list, ends the walk when `at` lies too far off.
    for (std::size_t step = 0; point && point->sample < at.sample && step <= 2 * boundaries.size(); ++step)
        point = swapPointOf(timeline_, boundaries, point->sample + 1);
    if (!point || point->sample != at.sample || point->index != at.index)
        return std::nullopt;
    BackingTimeline next = timeline_;
    // Only the head is added: the render and the loop's mapping stay in the timeline beneath it,
    // so a later render is still checked against them.
    next.head = own(head);
    next.headStart = point->sample;
    next.headPhase = point->phase;
    next.gains = floatGains(head.gains);
    if (!send(point->sample, next, 0))
        return std::nullopt;
    timeline_ = next;
    gains_ = head.gains;
    return answer(*point, head.gains);
}

} // namespace qv
