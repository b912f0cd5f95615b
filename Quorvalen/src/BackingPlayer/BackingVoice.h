#pragma once

#include "BackingPlayer/BackingTimeline.h"

#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/SpscRing.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

/// What the main thread asks of the audio thread; each applies at its own time.
struct BackingCommand {
    enum class Kind { start, swap, stop };
    Kind kind = Kind::stop;
    /// Host frame at which a start plays player time 0.
    std::int64_t startHostFrame = 0;
    /// Player time at which a swap applies.
    std::int64_t at = 0;
    BackingTimeline timeline{};
    /// Frames over which the gains move from the old to the new values, sample by sample.
    std::int64_t gainRampFrames = 0;
};

/// The looping player's sound on the shared host: plays the current timeline, applies each
/// swap at its exact sample, crossfades the material over a few milliseconds and ramps the
/// gains, so that no swap clicks. Never allocates, locks or logs on the audio thread; the
/// timelines it lets go of go back to the main thread to be freed.
class BackingVoice final : public AudioClient {
public:
    /// Frames of the material crossfade at a swap.
    static constexpr std::int64_t crossfadeFrames = 256;

    void prepare(double, int) override {}
    /// QV_REALTIME
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override;
    void serviceMainThread() override
    {
        if (service_)
            service_();
    }
    void streamStopped() override;

    /// [main thread] Kept alive with the voice: the host frees the voice only once the audio
    /// thread has let go of it, so what its timelines name outlives the audio thread's use.
    void keepAlive(std::shared_ptr<const void> owner) { keepAlive_ = std::move(owner); }
    /// [main thread] Run at every main-thread turn of the host.
    void setService(std::function<void()> service) { service_ = std::move(service); }
    /// [main thread] False when the command ring is full, or when the timelines that the audio
    /// thread could let go of might not all fit in the released ring (drain it with
    /// `takeReleased` and try again).
    bool send(const BackingCommand& command);
    /// [main thread] A timeline the audio thread let go of; false when there is none.
    bool takeReleased(BackingTimeline& timeline) { return released_.pop(timeline); }
    /// [any thread] The user's volume of a group (trim and mute), applied at once.
    void setVolume(int group, float volume) { volumes_[static_cast<std::size_t>(group)].store(volume); }
    float volume(int group) const { return volumes_[static_cast<std::size_t>(group)].load(); }

private:
    bool due(const BackingCommand& command, std::int64_t hostFrame) const noexcept;
    void apply(const BackingCommand& command) noexcept;
    void release(const BackingTimeline& timeline) noexcept;
    void mixFrame(std::int64_t v, float& left, float& right) noexcept;
    /// The gains heard at player time `v`: the ramp's start moving toward the current gains.
    std::array<float, BackingRenderer::groupCount> gainsAt(std::int64_t v) const noexcept;

    std::function<void()> service_;
    std::shared_ptr<const void> keepAlive_;
    /// Timelines enter the audio thread only with commands, and it holds at most three at once
    /// (the command waiting for its time, the current timeline and the one fading out). So the
    /// released ring never overflows while the released timelines, the queued commands and
    /// those three fit in it, which `send` checks before it queues a command.
    static constexpr std::size_t commandCapacity = 32;
    static constexpr std::size_t heldByAudioThread = 3;
    static constexpr std::size_t releasedCapacity = 64;
    static_assert(releasedCapacity >= commandCapacity + heldByAudioThread,
                  "a full command ring must still leave room for every timeline it can release");
    SpscRing<BackingCommand, commandCapacity> commands_;
    SpscRing<BackingTimeline, releasedCapacity> released_;
    std::array<std::atomic<float>, BackingRenderer::groupCount> volumes_{};
    std::optional<BackingCommand> next_;
    bool playing_ = false;
    std::int64_t startHostFrame_ = 0;
    BackingTimeline current_{};
    std::optional<BackingTimeline> fading_;
    std::int64_t fadeStart_ = 0;
    /// The gains the fading material was heard at when the swap came.
    std::array<float, BackingRenderer::groupCount> fadeGains_{};
    std::array<float, BackingRenderer::groupCount> rampFrom_{};
    std::int64_t rampStart_ = 0;
    std::int64_t rampFrames_ = 0;
};

} // namespace qv
