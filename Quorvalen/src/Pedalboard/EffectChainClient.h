#pragma once

#include "Pedalboard/DemoSource.h"

#include "QuorvalenAudio/Pedalboard/ChainBox.h"
#include "QuorvalenAudio/Pedalboard/ChainRenderer.h"
#include "QuorvalenAudio/Pedalboard/EffectRack.h"
#include "QuorvalenAudio/Pedalboard/LevelMeter.h"
#include "QuorvalenAudio/Pedalboard/SafetyLimiter.h"
#include "QuorvalenPlatform/Audio/AudioClient.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace qv {

// The amplifier page's sound on the shared host. It stays attached for the engine's life, so the host
// prepares it for every stream it opens; while the engine is off a cycle only acknowledges chain and
// demo hand-overs and carries out requested resets. While on, each cycle takes the selected input channel (or
// the demo loop, which mutes the live input), measures it, runs it through the chain, cleans the result,
// keeps it within full scale, writes it to both output sides and measures it again. It owns everything the
// render thread touches: the processors, the chain box, the demo source and the meters.
class EffectChainClient final : public AudioClient {
public:
    // [main thread]
    explicit EffectChainClient(const std::vector<std::string>& order);

    // [main thread] Sizes every processor for the stream's real rate and largest cycle.
    void prepare(double sampleRate, int maximumFrames) override;
    // [audio thread] QV_REALTIME
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override;
    // [main thread] Frees plug-in stages and demo buffers the render thread has let go of.
    void serviceMainThread() override;
    // [main thread] With the audio thread gone, the latest chain and reset take effect at once.
    void streamStopped() override;

    // [any thread] Whether cycles play the chain.
    void setActive(bool active) { active_.store(active, std::memory_order_release); }
    bool isActive() const { return active_.load(std::memory_order_acquire); }

    EffectRack& rack() { return rack_; }
    ChainBox& box() { return box_; }
    ChainRenderer& renderer() { return renderer_; }
    DemoSource& demo() { return demo_; }
    const LevelMeter& meter() const { return meter_; }

    // [any thread] Render cycles so far: the render path's heartbeat.
    std::int64_t cycles() const { return cycles_.load(std::memory_order_relaxed); }

private:
    EffectRack rack_;
    ChainBox box_;
    ChainRenderer renderer_{rack_, box_};
    DemoSource demo_;
    LevelMeter meter_;
    SafetyLimiter limiter_;
    std::vector<float> mono_;
    double preparedRate_ = 0.0;
    std::atomic<std::int64_t> cycles_{0};
    std::atomic<bool> active_{false};
};

} // namespace qv
