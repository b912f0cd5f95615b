/*
 * Mixes timelines on the audio thread, one sample at a time. The main thread queues commands with
 * `send`; `render` applies those that are due before it mixes a sample, and a swap to other
 * material leaves the old timeline fading out under the new one. Timelines no longer needed go
 * back through `released_`, so that the main thread can free their materials.
 */
#include "BackingPlayer/BackingVoice.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace qv {

bool BackingVoice::due(const BackingCommand& command, std::int64_t hostFrame) const noexcept
{
    switch (command.kind) {
    case BackingCommand::Kind::start:
        // Due on arrival even when the start lies ahead: `mixFrame` adds nothing while player time
        // is negative.
        return true;
    case BackingCommand::Kind::stop:
        return true;
    case BackingCommand::Kind::swap:
        // While stopped a swap is due at once, so that it does not hold up the queue; `apply`
        // hands its timeline straight back.
        return !playing_ || hostFrame - startHostFrame_ >= command.at;
    }
    return true;
}

bool BackingVoice::send(const BackingCommand& command)
{
    // Commands first: a command the audio thread takes meanwhile may only be counted twice.
    const auto queued = commands_.size();
    if (released_.size() + queued + 1 + heldByAudioThread > releasedCapacity)
        return false;
    return commands_.push(command);
}

void BackingVoice::release(const BackingTimeline& timeline) noexcept
{
    // An empty timeline, such as a stop carries, names nothing to give back and would only take up
    // room.
    if (timeline.material == nullptr && timeline.head == nullptr)
        return;
    [[maybe_unused]] const bool kept = released_.push(timeline);
    // `send` keeps room for every timeline the audio thread holds or will be sent.
    assert(kept);
}

void BackingVoice::apply(const BackingCommand& command) noexcept
{
    // Only one old timeline can fade at a time, so a fade still running is cut short and returned
    // before another takes its place.
    if (fading_) {
        release(*fading_);
        fading_.reset();
    }
    switch (command.kind) {
    case BackingCommand::Kind::start:
        release(current_);
        current_ = command.timeline;
        startHostFrame_ = command.startHostFrame;
        // Without a ramp, `gainsAt` gives the new timeline's own gains from the first sample.
        rampFrames_ = 0;
        playing_ = true;
        return;
    case BackingCommand::Kind::stop:
        release(current_);
        current_ = {};
        playing_ = false;
        return;
    case BackingCommand::Kind::swap:
        if (!playing_) {
            release(command.timeline);
            return;
        }
        // A swap during a ramp starts from the gains heard at its sample, not from the
        // ramp's target, so that the level does not jump.
        rampFrom_ = gainsAt(command.at);
        // The old sound fades out at these fixed gains while the new one ramps away from them.
        // `gainsAt` reads `current_`, so it has to run before `current_` is replaced below.
        fadeGains_ = rampFrom_;
        rampStart_ = command.at;
        rampFrames_ = command.gainRampFrames;
        if (command.timeline.material == current_.material && command.timeline.head == current_.head
            && command.timeline.loopOrigin == current_.loopOrigin
            && command.timeline.startPhase == current_.startPhase) {
            // Only the gains change.
            release(current_);
        } else {
            fading_ = current_;
            fadeStart_ = command.at;
        }
        current_ = command.timeline;
        return;
    }
}

std::array<float, BackingRenderer::groupCount> BackingVoice::gainsAt(std::int64_t v) const noexcept
{
    // A ramp from 1.0 to 0.5 over 480 frames stands at 0.875 after 120 of them.
    float r = 1.0f;
    if (rampFrames_ > 0)
        r = std::clamp(static_cast<float>(v - rampStart_) / static_cast<float>(rampFrames_), 0.0f, 1.0f);
    std::array<float, BackingRenderer::groupCount> gains{};
    for (std::size_t i = 0; i < gains.size(); ++i)
        gains[i] = rampFrom_[i] + (current_.gains[i] - rampFrom_[i]) * r;
    return gains;
}

void BackingVoice::mixFrame(std::int64_t v, float& left, float& right) noexcept
{
    if (!playing_ || v < 0)
        return;
    float x = 1.0f;
    if (fading_) {
        // The new sound's share, rising from 0; the old one gets the rest, so the two shares add
        // up to 1 throughout the crossfade.
        x = static_cast<float>(v - fadeStart_) / static_cast<float>(crossfadeFrames);
        if (x >= 1.0f) {
            release(*fading_);
            fading_.reset();
            x = 1.0f;
        }
    }
    const auto gains = gainsAt(v);
    for (int g = 0; g < BackingRenderer::groupCount; ++g) {
        const float user = volumes_[static_cast<std::size_t>(g)].load(std::memory_order_relaxed);
        if (user == 0.0f)
            continue;
        const auto i = static_cast<std::size_t>(g);
        const float gain = user * gains[i];
        left += x * gain * current_.sample(g, v, 0);
        right += x * gain * current_.sample(g, v, 1);
        if (fading_) {
            const float old = user * fadeGains_[i] * (1.0f - x);
            left += old * fading_->sample(g, v, 0);
            right += old * fading_->sample(g, v, 1);
        }
    }
}

void BackingVoice::render(const AudioRenderContext& context, float* left, float* right) noexcept
{
    for (int i = 0; i < context.frames; ++i) {
        const std::int64_t host = context.hostFrame + i;
        while (true) {
            // A popped command cannot go back into the queue, so one that is not yet due waits in
            // `next_`, from block to block if need be.
            if (!next_) {
                BackingCommand command;
                if (!commands_.pop(command))
                    break;
                next_ = command;
            }
            if (!due(*next_, host))
                break;
            apply(*next_);
            next_.reset();
        }
        mixFrame(host - startHostFrame_, left[i], right[i]);
    }
}

void BackingVoice::streamStopped()
{
    // The audio thread is gone: whatever it held goes back as released.
    while (true) {
        if (!next_) {
            BackingCommand command;
            if (!commands_.pop(command))
                break;
            next_ = command;
        }
        // A command that was never applied still carries references the main thread counted;
        // unless its timeline is returned, those materials would stay held.
        release(next_->timeline);
        next_.reset();
    }
    if (fading_)
        release(*fading_);
    fading_.reset();
    release(current_);
    current_ = {};
    playing_ = false;
}

} // namespace qv
